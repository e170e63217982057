#pragma once

#include <QPointer>
#include <QWidget>

namespace modUI {
// Adds a window to the collection of loaded windows that UnloadAll walks.
void RegisterLoaded(QWidget *form);
} // namespace modUI

// Every window exists once, under its own name: Form<frmSchmoo>::get() loads the window at its
// first use (its constructor is its load handler) and hands out the same window afterwards,
// until it is unloaded.
template <class T>
class Form
{
public:
    static T &get()
    {
        if (!s_form) {
            s_form = new T;
            modUI::RegisterLoaded(s_form);
        }
        return *s_form;
    }
    static bool isLoaded() { return !s_form.isNull(); }
    // The loaded window, or null; never loads it.
    static T *loaded() { return s_form.data(); }

private:
    static inline QPointer<T> s_form;
};
