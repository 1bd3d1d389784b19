// Linked with every object of the editor's libraries below the main window and nothing above
// them: it builds only while none of them uses the window.

int main() {
    return 0;
}
