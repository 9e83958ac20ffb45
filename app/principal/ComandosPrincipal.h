#pragma once
// The main window's ribbon commands as data: tab, group, caption, category and action of every
// button. Each room hands its own buttons to the ribbon from its windows' registration (as its
// windows and rights), each at its place number; the window builds its ribbon from what they gave.

#include "reports/hub/AcoesRelatorio.h"

#include <functional>
#include <span>
#include <vector>

namespace qv::app {

// Button categories of the ribbon: which companies see a button.
enum TCategoriaBotao { cbDefault = 0, cbNormal = 1, cbRetaguarda = 2, cbTransporte = 3, cbIgreja = 4 };

enum class TAcaoComando {
  AbreJanela,             // the window opener, with its permission check
  AbreJanelaModalLivre,   // created without owner, shown modally, freed; no permission check
  AcaoRelatorio,          // an action on the report hub
  TrocaUsuario,
  PoliticaUso,            // the usage-policy window, read-only
  PrestacaoDesacordo,     // the CT-e taker's disagreement event
};

// The report buttons carry the hub's actions.
using qv::reports::TAcoesRelatorio;
using enum qv::reports::TAcoesRelatorio;

struct TComandoPrincipal {
  // The button's place on the ribbon, across every room's buttons: tabs, groups and buttons show in
  // this order. Today's buttons stand ten apart, so a new one goes between two without moving any.
  int ordem;
  const char* aba;       // tab object name
  const char* grupo;     // group caption ("" for none)
  const char* legenda;   // button caption
  int categoria;
  TAcaoComando acao;
  const char* janela = nullptr;  // window class for the window actions
  int acaoRelatorio = -1;
  const char* submenu = nullptr;  // caption of the sub-menu that holds the button
  const char* nome = nullptr;     // object name when the window class does not give one
};

struct TAbaPrincipal {
  const char* nome;
  const char* legenda;
  const char* dica;  // key tip
};

// The taker's disagreement of the CT-e module, installed by the program (the main window does not
// reach the fiscal drivers); without it the button answers as unavailable.
void SetAcaoPrestacaoDesacordo(std::function<void()> acao);
const std::function<void()>& AcaoPrestacaoDesacordo();

// A room's buttons, given from its windows' registration. Giving the same buttons again changes
// nothing (the registrations run once per test as well); a different button at a place another
// holds, or on a tab the ribbon has not, is a programming error and throws std::logic_error.
void RegistraComandos(std::span<const TComandoPrincipal> comandos);

const std::vector<TAbaPrincipal>& AbasPrincipal();
// Every button registered so far, in place order.
const std::vector<TComandoPrincipal>& ComandosPrincipal();

}  // namespace qv::app
