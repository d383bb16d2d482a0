// caldrimo-bare-window: the start-up reference, a Qt program built like
// Caldrimo that shows a window, optionally waits in it as the start-up window
// does, then shows a maximised main window and says "ready" on stdout once
// events run with it up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int pauseMs = argc > 1 ? QString(argv[1]).toInt() : 0;
  QLabel first("Caldrimo");
  QMainWindow main;
  main.setCentralWidget(new QLabel("Caldrimo"));
  first.show();
  QTimer::singleShot(pauseMs, &first, [&] {
    first.close();
    main.showMaximized();
    if (main.screen()) main.setGeometry(main.screen()->availableGeometry());
    QTimer::singleShot(0, [] {
      std::fputs("ready\n", stdout);
      std::fflush(stdout);
    });
  });
  return app.exec();
}
