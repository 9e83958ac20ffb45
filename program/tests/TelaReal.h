#pragma once
// Keys and clicks through the X server, as a person gives them: xdotool on the screen the test runs on
// (tests/support/natela starts one), at a person's pace, the program handling each key as it comes
// rather than all of them after the last. A click lands where the screen shows the widget; keys go
// wherever the program has put the focus, as a user's do. Off an X screen (the offscreen platform)
// the same calls reach the widgets through QTest, for a test that runs in both.

#include <QString>
#include <QStringList>

class QWidget;

namespace qvtest::tela {

// Whether the test runs on a real (X) screen.
bool NaTelaReal();

// The window of `w` made the active one, as a user's click on it makes it.
void Ativa(QWidget* w);

// Waits up to `ms` for `janela` to be the active window, and answers whether it is. A window that goes
// meanwhile (one that closes itself once its question is answered) ends the wait: QTest's own wait reads
// the window it was given after it is gone.
bool EsperaAtiva(QWidget* janela, int ms);

// A click of the left button at `fracao` of the widget's width (0 at its start, 0.5 its middle, 1 its
// far end), half way down; the window is made the active one first, as a user's click makes it.
void Clica(QWidget* w, double fracao = 0.5);

// `texto` typed key by key, `ms` milliseconds a key; '\t' and '\r' in it are Tab and Enter.
void Digita(const QString& texto, int ms = 40);

// Keys by their X names, one after another ("ctrl+a", "BackSpace", "Tab", "Down", "space", "alt+i").
void Teclas(const QStringList& nomes, int ms = 40);

// Returns once every key and click sent so far has reached the program and been handled.
void Sincroniza();

}  // namespace qvtest::tela
