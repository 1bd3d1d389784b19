#pragma once
// At start: work that an earlier editor left unsaved when it ended without saving (a crash, a
// power cut, a stop it could not ask about) is offered back.

namespace vantor::ui {
class MainWindow;

class Platform;
class RecoveryKeeper;

// Offers the left-over recovery copies, newest first, until one is restored: "yes" makes it the
// window's document (unsaved), "no" discards it. A copy whose archive file changed since is
// put aside under another name, and the message says where.
void offerRecovery(MainWindow& window, RecoveryKeeper& keeper, Platform& platform);

}  // namespace vantor::ui
