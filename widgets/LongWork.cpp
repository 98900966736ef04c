/*
 * One shared nesting counter; Ended fires only when the outermost scope closes.
 */
#include "widgets/LongWork.h"

namespace vesk {

TLongWork& TLongWork::Instance()
{
    static TLongWork instance;
    return instance;
}

TLongWork::Scope::~Scope()
{
    if (--Instance().depth_ == 0)
        emit Instance().Ended();
}

} // namespace vesk
