/*
 * Holds the ribbon's tabs and a single shared list of buttons, kept sorted by place number.
 * RegistraComandos checks each incoming button against the tabs, finds its place by binary search,
 * then inserts it, skips it or throws. ComandosPrincipal returns that same list by reference, so a
 * window shows only what was registered before it read the list. The disagreement action sits
 * apart in its own static slot, written by the setter and read by the getter.
 */
#include "app/principal/ComandosPrincipal.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qv::app {

namespace {

// Built on first call, so it is ready even for code that runs during static initialisation. Until
// an action is installed it holds an empty function, which must be tested before it is called.
std::function<void()>& Desacordo() {
  static std::function<void()> f;
  return f;
}

// Compares the characters, since equal captions from two source files may have different
// addresses. Two nulls are equal, but null and "" are not.
bool MesmoTexto(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool MesmoComando(const TComandoPrincipal& a, const TComandoPrincipal& b) {
  return a.ordem == b.ordem && MesmoTexto(a.aba, b.aba) && MesmoTexto(a.grupo, b.grupo) &&
         MesmoTexto(a.legenda, b.legenda) && a.categoria == b.categoria && a.acao == b.acao &&
         MesmoTexto(a.janela, b.janela) && a.acaoRelatorio == b.acaoRelatorio && MesmoTexto(a.submenu, b.submenu) &&
         MesmoTexto(a.nome, b.nome);
}

std::vector<TComandoPrincipal>& Comandos() {
  // The main window's own buttons; every other button is its room's.
  static std::vector<TComandoPrincipal> comandos{
      {1050, "TabUtilitarios", "Usuários", "Trocar", 1, TAcaoComando::TrocaUsuario, nullptr, -1, nullptr,
       "rbbtnTrocarUsuario"},
      {1120, "TabUtilitarios", "", "Política de Uso", 0, TAcaoComando::PoliticaUso, "TForm_PoliticasUso", -1, nullptr,
       "btnPoliticaUso"},
  };
  return comandos;
}

}  // namespace

void SetAcaoPrestacaoDesacordo(std::function<void()> acao) { Desacordo() = std::move(acao); }
const std::function<void()>& AcaoPrestacaoDesacordo() { return Desacordo(); }

const std::vector<TAbaPrincipal>& AbasPrincipal() {
  static const std::vector<TAbaPrincipal> abas{
      {"tabCadastro", "Cadastro", "C"},
      {"tabMovimento", "Movimento", "M"},
      {"tabFinanceiro", "Financeiro", "F"},
      {"tabDocumentoFiscais", "Documentos Fiscais", ""},
      {"tabRelatorio", "Relatório", ""},
      {"TabUtilitarios", "Utilitários", ""},
      {"tabIgreja", "Igreja", ""},
  };
  return abas;
}

void RegistraComandos(std::span<const TComandoPrincipal> novos) {
  auto& comandos = Comandos();
  for (const TComandoPrincipal& c : novos) {
    const bool abaExiste = std::any_of(AbasPrincipal().begin(), AbasPrincipal().end(),
                                       [&](const TAbaPrincipal& a) { return MesmoTexto(a.nome, c.aba); });
    if (!abaExiste)
      throw std::logic_error("O botão \"" + std::string(c.legenda) + "\" está numa aba que a faixa não tem: " +
                             std::string(c.aba ? c.aba : ""));
    // First button whose place is not below the new one: with 1050 and 1120 present, 1060 lands on
    // 1120 and is inserted before it, while 1120 lands on its own place and is compared.
    const auto lugar = std::lower_bound(comandos.begin(), comandos.end(), c.ordem,
                                        [](const TComandoPrincipal& a, int ordem) { return a.ordem < ordem; });
    if (lugar != comandos.end() && lugar->ordem == c.ordem) {
      if (MesmoComando(*lugar, c)) continue;
      throw std::logic_error("Dois botões da faixa no lugar " + std::to_string(c.ordem) + ": \"" +
                             std::string(lugar->legenda) + "\" e \"" + std::string(c.legenda) + "\"");
    }
    // Insertion can move the storage, so lugar holds for this pass only and is searched again for
    // the next button. Buttons ahead of a refused one stay registered.
    comandos.insert(lugar, c);
  }
}

const std::vector<TComandoPrincipal>& ComandosPrincipal() { return Comandos(); }

}  // namespace qv::app
