#include "signout.h"

QCoro::Task<void> performSignOut(SignOutTargets, LockReset, SignOutSettings)
{
    co_return;
}

QCoro::Task<void> performAccountDeletion(SignOutTargets, SignOutSettings)
{
    co_return;
}
