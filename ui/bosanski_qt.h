#pragma once
// The toolkit's own texts in Bosnian: the buttons of questions and messages ("Da", "Ne",
// "Odustani", "U redu") and the context menu of every text box. Installed explicitly, so
// the process locale never decides the language of a window.

#include <QTranslator>

class QCoreApplication;

namespace velmora::ui {

// The toolkit texts our windows show most: the standard buttons and the text boxes' menus.
class VlastitiPrevod : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs the toolkit's translation shipped with the system (Bosnian, else Croatian, which
// a Bosnian reader takes as their own; Debian 12 ships only Croatian) and, over it, our own
// table, which alone speaks when neither file loads. Answers the file that was loaded.
QString ugradiBosanskiQt(QCoreApplication& application);

} // namespace velmora::ui
