#include "stage/CallFunc.h"

namespace stage {

bool CallFunc::init(std::function<void()> function)
{
    m_function = std::move(function);
    return true;
}

void CallFunc::update(float t)
{
    // A copy: the function may stop this action or drop the last reference to
    // whatever owns it.
    if (auto function = m_function)
        function();
}

} // namespace stage
