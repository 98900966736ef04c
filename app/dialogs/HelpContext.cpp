#include "app/dialogs/HelpContext.h"

#include "core/VUtility.h"

#include <QDialogButtonBox>

namespace vesk {

void ShowHelpContext(int)
{
    NotYetImplemented();
}

void ConnectHelp(QDialogButtonBox* buttons, int context)
{
    QObject::connect(
        buttons, &QDialogButtonBox::helpRequested, buttons, [context] { ShowHelpContext(context); });
}

} // namespace vesk
