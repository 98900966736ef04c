/*
 * Implements the automation application object: the version, the user name, a quit request, its
 * own object path, and the main window's frame position, size and visibility. Window members reach
 * the window through Window(), which throws while none is attached, and run inside Answer, which
 * turns the exception into a D-Bus error.
 */
#include "automation/VeskApplication.h"

#include "automation/AutomationNames.h"
#include "util/AppInfo.h"
#include "util/Version.h"
#include "widgets/ModelText.h"

#include <QWidget>
#include <stdexcept>
#include <string>

namespace vesk {

namespace {

// Beyond this no screen reaches; a larger value is a client's mistake.
constexpr int kLargestExtent = 100000;

// Accepts 1 to 100000 inclusive; 0 or 100001 throws, and Answer sends that message as the error
// reply.
void CheckExtent(const char* what, int pixels)
{
    if (pixels < 1 || pixels > kLargestExtent)
        throw std::invalid_argument(std::string(what) + " must be between 1 and "
            + std::to_string(kLargestExtent) + " pixels, not " + std::to_string(pixels));
}

} // namespace

TVeskApplication::TVeskApplication(QObject* parent)
    : QObject(parent)
{
}

// A call that came over D-Bus gets the exception text as its error reply; otherwise the failure is
// dropped. In both cases a value-initialised result comes back, such as 0 for the int getters.
template <class Work> auto TVeskApplication::Answer(Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const std::exception& error) {
        if (calledFromDBus())
            sendErrorReply(QString::fromLatin1(kAutomationError), QString::fromUtf8(error.what()));
    }
    return decltype(work())();
}

QWidget& TVeskApplication::Window() const
{
    // A QPointer reads null once the window is destroyed, so a closed window also gives this
    // error.
    if (!window_)
        throw std::runtime_error("The main window is not open");
    return *window_;
}

QString TVeskApplication::Version()
{
    return QStringLiteral(VESK_VERSION_STRING);
}

void TVeskApplication::Quit()
{
    emit QuitRequested();
}

QString TVeskApplication::UserName()
{
    return FromModelText(AppInfo().UserName);
}

int TVeskApplication::Left()
{
    return Answer([this] { return Window().frameGeometry().x(); });
}

void TVeskApplication::SetLeft(int left)
{
    Answer([this, left] { Window().move(left, Window().frameGeometry().y()); });
}

int TVeskApplication::Top()
{
    return Answer([this] { return Window().frameGeometry().y(); });
}

void TVeskApplication::SetTop(int top)
{
    Answer([this, top] { Window().move(Window().frameGeometry().x(), top); });
}

int TVeskApplication::Width()
{
    return Answer([this] { return Window().frameGeometry().width(); });
}

void TVeskApplication::SetWidth(int width)
{
    Answer([this, width] {
        CheckExtent("Width", width);
        QWidget& window = Window();
        // The frame's extra width is taken from the requested size: a frame 810 wide around an
        // 800-wide client adds 10, so SetWidth(500) makes the client 490 and the framed window
        // 500.
        window.resize(width - (window.frameGeometry().width() - window.width()), window.height());
    });
}

int TVeskApplication::Height()
{
    return Answer([this] { return Window().frameGeometry().height(); });
}

void TVeskApplication::SetHeight(int height)
{
    Answer([this, height] {
        CheckExtent("Height", height);
        QWidget& window = Window();
        window.resize(window.width(), height - (window.frameGeometry().height() - window.height()));
    });
}

int TVeskApplication::Visible()
{
    return Answer([this] { return Window().isVisible() ? -1 : 0; });
}

void TVeskApplication::SetVisible(int visible)
{
    Answer([this, visible] { Window().setVisible(visible != 0); });
}

QDBusObjectPath TVeskApplication::Application()
{
    return QDBusObjectPath(QString::fromLatin1(kApplicationPath));
}

} // namespace vesk
