// velmora: the application. Optional arguments: company id and business year
// ("0" "0" opens the last restored archive).

#include "core/data_module.h"
#include "core/dm_firma.h"
#include "core/paths.h"
#include "core/single_instance.h"
#include "shell/glavni_prozor.h"
#include "shell/izbor_firme.h"
#include "ui/bosanski_qt.h"
#include "ui/colour_scheme.h"
#include "ui/glavni_prozor_view.h"
#include "ui/izbor_firme_view.h"
#include "ui/keyboard.h"
#include "ui/qt_prompt.h"
#include "ui/wake_channel.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

// Takes the single-instance guard; when another instance holds it, asks that one to come
// forward. The exit status of this start when it must end here, none when it goes on.
std::optional<int> takeTheGuard(velmora::SingleInstanceGuard& guard, velmora::Prompt& prompt) {
    std::string refusal;
    try {
        if (guard.acquire()) return std::nullopt;
        if (velmora::ui::probudiPrvuInstancu(guard.wakeSocketPath())) return 0;
        refusal = guard.noAnswerMessage();
    } catch (const std::exception& error) {
        refusal = error.what();
    }
    std::cerr << refusal << '\n';
    prompt.message(refusal);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::shell;
    QApplication application(argc, argv);
    ui::ugradiBosanskiQt(application);
    ui::QtPrompt prompt;

    SingleInstanceGuard guard(QCoreApplication::applicationFilePath().toStdString(), dataFolder());
    if (std::optional<int> status = takeTheGuard(guard, prompt)) return *status;
    ui::WakeChannel wake(guard.wakeSocketPath());
    if (!wake.listening())
        std::cerr << "Druga pokretanja ne mogu pozvati ovaj prozor: " << wake.error().toStdString() << '\n';
    QApplication::setApplicationName(imeAplikacije);

    TDataModule1 dm1;
    TDM_firma dmFirma;
    TDMlokalni dmLokalni;
    TForm1 forma(dm1, dmFirma, dmLokalni, prompt);

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    forma.registrujParametre(arguments);

    ui::EnterAsTab enterAsTab;
    application.installEventFilter(&enterAsTab);
    new ui::FocusHighlight(application);

    bool started = forma.FormCreate([](TFormIzborFirme& izbor) {
        ui::IzborFirmeView view(izbor);
        return view.exec() == QDialog::Accepted;
    });
    if (!started) return 1;

    ui::primijeniSemuBoja(application, forma.globalnePostavke().osnovnaBoja);
    ui::GlavniProzorView window(forma, dm1, dmFirma, dmLokalni, prompt);
    window.skaliraj(forma.globalnePostavke().koeficijentUvecanja);
    window.show();
    // For start-up measurements and the smoke start: once the idle main window is up, close
    // it the way a user would, so the closing rules and the shutdown run too.
    if (std::getenv("VELMORA_EXIT_WHEN_IDLE")) QTimer::singleShot(0, &window, &QWidget::close);
    return application.exec();
}
