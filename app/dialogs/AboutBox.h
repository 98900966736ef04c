#pragma once

#include <QDialog>
#include <string>

// The About box: what the program is, which version and build, who it is licensed to, and where
// it lives on the web.
namespace vesk {

struct TKVersionRecord;

class TAboutBox final : public QDialog {
public:
    // userName is Windows-1252 text, like the model's.
    TAboutBox(QWidget* parent, const TKVersionRecord& version, const std::string& userName);
};

} // namespace vesk
