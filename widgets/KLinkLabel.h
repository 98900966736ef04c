#pragma once

#include <QColor>
#include <QLabel>

// A label that opens its link, a web address, document or program, in the desktop's handler
// when clicked: underlined, in the link colour, with the pointing hand.
namespace vesk {

class TKLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TKLinkLabel(QWidget* parent = nullptr);

    QString LinkTo() const { return linkTo_; }
    void SetLinkTo(const QString& linkTo) { linkTo_ = linkTo; }

    QColor LinkColor() const { return linkColor_; }
    // Also the colour of the text, repainted at once.
    void SetLinkColor(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString linkTo_;
    QColor linkColor_;
};

} // namespace vesk
