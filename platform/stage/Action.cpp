/*
 * Holds the target unretained; stop clears it but keeps the original target.
 */
#include "stage/Action.h"

namespace stage {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

} // namespace stage
