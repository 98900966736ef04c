#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

// The "User Information" dialog of the first start: who the user is, for the documents'
// summary information and the printouts.
namespace vesk {

// Windows-1252 text, like the model's.
struct UserInfo {
    std::string name;
    std::string initials;
    std::string organisation;
};

inline constexpr int kInitialsMaxLength = 6;

class TUserInfoForm final : public QDialog {
public:
    TUserInfoForm(QWidget* parent, const UserInfo& shown);

    UserInfo Entries() const;

    // Nothing on Cancel.
    static std::optional<UserInfo> Ask(QWidget* parent, const UserInfo& shown);

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* initials_ = nullptr;
    QLineEdit* organisation_ = nullptr;
};

} // namespace vesk
