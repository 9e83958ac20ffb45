#pragma once
// The window side of API: message boxes, the wait screen, the error display, opening and closing
// windows, and the helpers over bound editors and grids. Window code uses gui::API, which also
// carries every helper of the core's API.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/API.h"
#include "core/gui/EditorDataHora.h"
#include "platform/ui/UiService.h"

class QTableView;
class QWidget;

namespace qv::data {
class DataSet;
}

namespace qv::core::gui {

struct API : qv::core::API {
  // ---- messages and the wait screen (GUI thread only) ----
  // TmConfirma asks Yes/No (default No) and returns true only on Yes; every other kind returns true.
  static bool Mensagem(std::string_view mensagem, TMensagem Tipo);
  // One button per caption; the index of the pressed one, -1 when the box was closed otherwise.
  static int CaixaMensagem(std::string_view texto, std::string_view titulo, const std::vector<std::string>& botoes,
                           TMensagem tipo);
  // Shows (or re-texts) the single wait window, or closes it; nested shows end at the first close.
  static void TelaEspera(bool pExibe, std::string_view pmensagem = {}, bool pStayOnTop = false);
  // With `espera` off runs nothing. Otherwise shows the wait window, runs the procedure inside the
  // error guard (its error is shown) and closes the window.
  static void ExecutaProcedimentoEspera(std::string_view texto, const std::function<void()>& procedimento,
                                        bool espera = true);
  // The error display of every guarded action: silent aborts vanish; anything else is written to
  // the general log, known server texts translated, and shown as TmErro. The wait window stays.
  static void ApplicationEvents1Exception(std::exception_ptr erro);
  // Server texts the error display shows in the user's words: an error whose text contains
  // `trecho` is shown as `mensagem`.
  static void RegistraTraducaoErro(std::string trecho, std::string mensagem);
  // True when the start is not later than the end; otherwise, with `mensagem`, warns
  // "A data inicial não pode ser maoir que a final".
  static bool validaDatas(const Date& dtInicial, const Date& dtFinal, bool mensagem);
  using qv::core::API::validaDatas;

  // ---- windows ----
  // Opens window class `Instancia` (e.g. "TForm_Cadastro_Pessoa") owned by `InstanciaPai` (the
  // main window when none): false without the "Consultar" permission on its name; an open one of
  // that name is shown again; else a new one is built (retried once when building fails). With
  // `Mostra` false a new window is left hidden, for a caller that opens it its own way. Opening a
  // window starts a user's action (TDAOConexao::NovaAcao); with `NovaAcao` false it goes on in the
  // current one: a window the program opens as part of the press that asked for it (the note built
  // from an order), whose reads of that press still hold.
  static bool CriaForm(QWidget*& Referencia, std::string_view Instancia, QWidget* InstanciaPai = nullptr,
                       bool Mostra = true, bool NovaAcao = true);
  template <class T>
  static bool CriaForm(T*& Referencia, std::string_view Instancia, QWidget* InstanciaPai = nullptr,
                       bool NovaAcao = true) {
    QWidget* w = Referencia;
    const bool ok = CriaForm(w, Instancia, InstanciaPai, true, NovaAcao);
    Referencia = dynamic_cast<T*>(w);
    return ok && Referencia != nullptr;
  }
  // Sizes the window to the free area of its screen at most and places it inside, and keeps its
  // grids' headers as wide as their captions; done at the first show of each window CriaForm
  // builds, and of every window once InstalaServicosGui ran.
  static void AjustaATela(QWidget* janela);
  // Closes every open window except the main window; false when one refused (a window with unsaved
  // work whose user chose to keep it).
  static bool FechaAllForms();
  static void SetJanelaPrincipal(QWidget* principal);
  static QWidget* JanelaPrincipal();

  // ---- bound editors and grids ----
  // Checks the editors under `pControls` bound to `pCDS` whose field has Tag 99: an empty one is
  // painted light red and the tab holding the first of them is brought forward. Shows no message;
  // `pVazios`, when given, receives what the user reads beside each empty one (its label).
  static bool Valida(QWidget* pControls, qv::data::DataSet& pCDS, std::vector<std::string>* pVazios = nullptr);
  // Columns for every field but the internal ones, captioned by display label; only when the grid
  // has none yet. A grid without a model gets one (see DesligaEditores for its dataset's lifetime).
  static void CriaColumnsGrid(QTableView* view, qv::data::DataSet& cds);
  static bool FieldExist(const qv::data::DataSet& cds, std::string_view nome);
  // A modal calendar starting on `inicial`; the date shown when it closes.
  static Date SelecionaData(std::string_view caption, std::string_view hint, const Date& inicial);
  // The house's date editor (core/gui/EditorDataHora.h), named `nomeObjeto` for the tests.
  static DateEdit* EditorData(const char* nomeObjeto);
  static void SetMinDateFinal(QDateEdit* pInicial, QDateEdit* pFinal);
  static void SetMinHoraFinal(QTimeEdit* pInicial, QTimeEdit* pFinal);
};

// The wait window for the life of a scope, closed on every way out.
using qv::ui::EsperaAberta;

// Puts the core's error display behind the UI error guard, routes the server gate's messages and
// balloons to the screen, and fits every window and dialog to the screen at its first show; called
// once at start-up.
void InstalaServicosGui();

}  // namespace qv::core::gui
