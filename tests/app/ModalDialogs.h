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
#include <utility>
#include <vector>

// Dialogs under test run their own modal loop; these act on them from inside it.
namespace vesk::testing {

// The expectations of WhenModal whose dialog has not shown yet. One still waiting when its test
// ends fails that test: its timer goes with the test instead of reporting into a later one, or
// into none once the program has ended. gtest ends a test with its listeners in reverse order, so
// this one reports before the result is printed.
class PendingModals : public ::testing::EmptyTestEventListener {
public:
    static PendingModals& Instance()
    {
        static PendingModals* const instance = [] {
            auto* listener = new PendingModals;
            ::testing::UnitTest::GetInstance()->listeners().Append(listener); // gtest owns it
            return listener;
        }();
        return *instance;
    }

    void Add(QTimer* timer) { timers_.push_back(timer); }
    void Remove(QTimer* timer) { std::erase(timers_, timer); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (QTimer* timer : std::exchange(timers_, {})) {
            delete timer;
            ADD_FAILURE() << "no modal dialog showed";
        }
    }

private:
    std::vector<QTimer*> timers_;
};

// Calls act with the first active modal widget other than `besides` (a dialog that opens another
// passes itself), once it is the active window as a user would meet it (the focus arrives with the
// activation; one the platform never activates is taken after half a second all the same). A
// dialog that has not shown by the end of the test fails the test.
inline void WhenModal(std::function<void(QWidget*)> act, QWidget* besides = nullptr)
{
    auto* timer = new QTimer;
    PendingModals::Instance().Add(timer);
    timer->setInterval(5);
    auto inactivePolls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == besides)
            return;
        if (!modal->isActiveWindow() && ++*inactivePolls < 100)
            return;
        PendingModals::Instance().Remove(timer);
        timer->stop();
        timer->deleteLater();
        act(modal);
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
