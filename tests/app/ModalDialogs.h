#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Dialogs under test run their own modal loop; these act on them from inside it.
namespace vesk::testing {

// Calls act with the first active modal widget other than `besides` (a dialog that opens another
// passes itself). A dialog that never shows fails the test instead of leaving act pending.
inline void WhenModal(std::function<void(QWidget*)> act, QWidget* besides = nullptr)
{
    auto* timer = new QTimer;
    auto polls = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal != besides;
        if (!found && ++*polls < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (found)
            act(modal);
        else
            ADD_FAILURE() << "no modal dialog showed";
    });
    timer->start();
}

// Types the text key by key; unlike QTest::keyClicks it takes characters beyond ASCII.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks a standard button of the dialog's button box.
inline void ClickButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    const QList<QDialogButtonBox*> boxes = dialog->findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* box : boxes)
        if (QPushButton* button = box->button(which)) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no such button";
}

} // namespace vesk::testing
