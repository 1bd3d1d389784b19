#pragma once
// Finding a window's control by its object name, as a script or a screen reader would.

#include <stdexcept>
#include <string>

#include <QObject>
#include <QString>
#include <QWidget>

namespace vantor::test {

// The descendant of `parent` named `name`, of type T. A missing one throws, which fails the
// test at once: every later step would act on nothing.
template <class T = QWidget>
T& Named(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no ") + T::staticMetaObject.className() + " named \"" +
                               name + "\"");
    }
    return *child;
}

}  // namespace vantor::test
