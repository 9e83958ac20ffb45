#pragma once
// The base register window: a search tab (panel filters, quick filter and the grid over
// cdsPesquisa, whose first field is the record key) and a data tab (editors over cdsDados, detail
// lines in cdsItens with the loaded copy in cdsItensOld). Windows derive from it, set NomeClasse
// and override the virtual steps; every button runs inside the error guard. A window that holds the
// record it edits in a model of its own hands the base that model's datasets (DadosDoModelo): cdsDados
// is then the model's, edited in place; a document built with no window comes to a new window as its
// model (ModeloMontado.h) and InsereMontado starts it as the new record.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Tipos.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qv::ui {
class RibbonGroup;
class RibbonTab;
}

namespace qv::core {
class TClasseBase;
}

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::core::forms {

class TForm_heranca_cadastro_Ribbon : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_heranca_cadastro_Ribbon(QWidget* parent = nullptr);
  ~TForm_heranca_cadastro_Ribbon() override;

  // The record's datasets held by a model outside the window, which the window edits in place: its
  // header, and its lines when the model holds them (the window's own otherwise). The model must
  // outlive the window's editors (a derived window unbinds them before its model goes).
  struct DadosDoModelo {
    qv::data::DataSet& dados;
    qv::data::DataSet* itens = nullptr;
    qv::data::DataSet* itensOld = nullptr;
  };

  // ---- what the window edits ----
  std::string NomeClasse;
  std::string NomeClasseItem;
  std::string CampoLigacaoMaster;
  std::string CampoLigacaoDetalhe;
  std::unique_ptr<TClasseBase> ObjetoEdit;
  std::unique_ptr<TClasseBase> ObjetoPesquisa;
  bool Incluindo = false;
  // The key of the record saved or being edited; 0 when none.
  std::int64_t ValorCampoChaveMasterEmEdicao = 0;

  // ---- flags ----
  bool ExibePesquisa() const { return exibePesquisa_; }
  void SetExibePesquisa(bool v) { exibePesquisa_ = v; }
  bool PesquisaAfterShow() const { return pesquisaAfterShow_; }
  void SetPesquisaAfterShow(bool v) { pesquisaAfterShow_ = v; }
  // Opened to edit one record from elsewhere: saving or cancelling closes the window.
  bool AbreEdicaoPesquisa = false;
  bool AbreEmInsercao() const { return abreEmInsercao_; }
  void SetAbreEmInsercao(bool v) { abreEmInsercao_ = v; }
  bool OrdenaGridAposPesquisa() const { return ordenaGridAposPesquisa_; }
  void SetOrdenaGridAposPesquisa(bool v) { ordenaGridAposPesquisa_ = v; }

  // ---- datasets ----
  qv::data::DataSet cdsFiltro;
  qv::data::DataSet cdsPesquisa;

 private:
  // The record's datasets when the window holds them itself (no model handed in); declared before
  // the names bound to them.
  struct DadosProprios;
  std::unique_ptr<DadosProprios> proprios_;
  TForm_heranca_cadastro_Ribbon(QWidget* parent, std::unique_ptr<DadosProprios> proprios, const DadosDoModelo* modelo);

 public:
  // The record being edited: the window's own, or a model's a derived window hands in.
  qv::data::DataSet& cdsDados;
  qv::data::DataSet& cdsItens;
  qv::data::DataSet& cdsItensOld;
  // Rows of another class edited on this window; Gravar saves each row of the dataset with Atualiza.
  // The dataset is not owned and must outlive the window.
  void RegistraAuxiliar(std::string nomeClasse, qv::data::DataSet* cds);

  // ---- virtual steps ----
  virtual void Novo();
  // "Inserir" over the record the window's model came holding, built with no window and handed over
  // whole: the right checked as the button checks it, nothing moved in or emptied, and Inserindo runs
  // over it (NovoMontado() tells it so). Given up, it leaves no row.
  void InsereMontado();
  bool NovoMontado() const { return montado_; }
  // Leaves the open record; a new one given up leaves no row behind, whether a derived window put
  // a built one in, a refused save posted it or it is a blank one.
  virtual void CancelaEdicao();
  // Unticks the panel's check boxes and clears its value editors and the quick-filter text.
  virtual void LimpaFiltroTela();
  virtual void AposPesquisar() {}
  virtual void ExibeAbaPesquisa(bool pExibe);
  virtual void InsereItem();
  virtual void AlteraItem();
  virtual void Gravar();
  virtual void Incluir();
  // The record's refusals of its required fields name them by the captions of their boxes.
  void NomeiaPelasLegendas(qv::core::TClasseBase& objeto);
  // True when the user confirmed the deletion.
  virtual bool Excluir();
  virtual void AbreFormInsercao() {}
  // Opens the window modally on a new record whose fields start from `cds`'s current row; the
  // saved key, or 0 when nothing was saved.
  virtual std::int64_t AbreFormEmInsercao(const qv::data::DataSet& cds);
  // AbreFormEmInsercao on an empty record, for a look-up's "Incluir Novo": the saved key, or 0.
  Q_INVOKABLE qlonglong IncluiNovo();
  virtual void Editando();
  virtual void EditandoAposPesquisar(std::string_view chave);
  virtual void Editar();
  virtual bool AntesDeEditar() { return true; }
  virtual bool DepoisDeDeEditar();
  virtual bool AntesDeComitar() { return true; }
  virtual void DepoisDeComitar() {}
  virtual void Inserindo();
  // True when rows came back.
  virtual bool Pesquisar();
  // Filters of the window's own added to ObjetoPesquisa before each search; false stops the search.
  virtual bool AntesDePesquisar() { return true; }
  // What the user's own "Pesquisar" clears before it searches (a key kept to select again).
  virtual void AntesDaNovaPesquisa() {}
  // Pours the search, its filters set, into cdsPesquisa; a window that shows one page at a time
  // reads its first page here (the filters are cleared after this).
  virtual void CarregaPesquisa(TClasseBase& objeto);
  virtual bool ValidaStatus() { return true; }
  // Pesquisar with its reads remembered, so a save can ask them again in its own request
  // (GravaComPesquisa); reads a save asked again are taken here instead of a request. What the list
  // shows is Pesquisar's, read after the save.
  bool Repesquisa();
  // Runs a save (`grava`): every write batch it commits also asks the window's last search again
  // after its writes, in the batch's own request, for the Repesquisa that follows. The list's
  // refresh costs no request of its own, whichever dialog or hook commits.
  void GravaComPesquisa(const std::function<void()>& grava);
  // The next page of a search shown a page at a time, onto the list; false when none was left.
  bool MaisPesquisa();
  // The page footer's text ("Exibindo 500 de 1.203 cheques"); empty when the search is read whole.
  QString TextoPagina() const;
  virtual bool VerificaPermissaoAlteracao();

  // ---- helpers ----
  // Fills `cds` with the rows of class `classe` whose `propriedade` equals `valor` (every row
  // when the name is empty); the overload adds one equality per non-empty name.
  static void ComboGrid(std::string_view classe, qv::data::DataSet& cds, const Variant& valor,
                        std::string_view propriedade);
  static void ComboGrid(std::string_view classe, qv::data::DataSet& cds, const std::vector<std::string>& propriedades,
                        const std::vector<Variant>& valores);
  // The same over an object the caller made (a class installed from a room above the caller's).
  static void ComboGrid(std::unique_ptr<TClasseBase> objeto, qv::data::DataSet& cds,
                        const std::vector<std::string>& propriedades = {}, const std::vector<Variant>& valores = {});

  // ---- what tests and derived windows look at ----
  QString Status() const;
  void SetStatus(const QString& texto);
  // The key of the record the last save wrote; 0 before a save or after a refused one.
  std::int64_t ChaveGravada() const { return chaveGravada_; }
  QTabWidget* PageControl() const { return cxPageControl1_; }
  QWidget* AbaPesquisa() const { return tsPesquisa_; }
  QWidget* AbaDados() const { return tsDados_; }
  // The first page ("Dados") of the data tab, where derived windows put their editors.
  QWidget* PaginaDados() const { return paginaDados_; }
  QTabWidget* PaginasDados() const { return cxPageControl2_; }
  // The search panel; derived windows put their filter check boxes and editors here.
  QWidget* PainelPesquisa() const { return dxLayoutControl1_; }
  QComboBox* FiltroRapido() const { return dblFiltro_; }
  QLineEdit* TextoFiltroRapido() const { return ledConsulta_; }
  QTableView* Grid() const { return cxGrid1_; }
  qv::ui::RibbonGroup* Barra(int n) const;

 public slots:
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void btnfechapesquisaClick();
  void btnNovaPesquisaClick();
  virtual void cxPageControl1Change();
  void cxGrid1DBTableView1CellDblClick();
  void tsPesquisaShow();
  void AfterShow();

 protected:
  // A window over a model's datasets (DadosDoModelo) instead of its own. The model is made before the
  // base (it cannot be the window's member yet) and lasts while the editors follow it: the derived
  // window lets them go in its destructor, before its model goes.
  TForm_heranca_cadastro_Ribbon(QWidget* parent, DadosDoModelo modelo);
  virtual void FormShow();
  void FormKeyDown(QKeyEvent* e);
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // True while a record is open on the data tab and not yet saved or cancelled.
  virtual bool EdicaoPendente() const;
  // True when nothing unsaved would be lost, or the user agreed to discard it.
  bool PodeFechar();
  void keyPressEvent(QKeyEvent* e) override;
  // Creates the datasets a derived window gave field definitions to.
  void AbreDataSets();
  // The data row's fields from the mapping of the edited object (captions, masks, Tag 99).
  void PreparaDados(TClasseBase& objeto);
  // Reads the record of `chave` for editing and locks it.
  void EditaChave(const std::string& chave);
  void TravaParaEdicao(qv::core::TClasseBase& objeto);
  // Places the search grid on the row whose key is `chave`, else on the last row.
  void PosicionaGrid(std::int64_t chave);
  // Shows the search a page at a time instead of whole: in the order of `ordem` (fields of
  // cdsPesquisa whose values are never empty and, together, unique: the last one the key), more
  // read as the user takes the list's scroll bar to its end or asks "Mais <plural>" in the footer
  // under the grid; the count stops at ten thousand. `expressoes` puts, by field name, an
  // expression over the search's columns in that field's place (a status's text, a mark), so no
  // pass over the rows is needed.
  // A group of the window's own in the strip that acts on the record open on the data tab, which stays in
  // sight there. Every other group or widget a window adds to the strip is the list's: it leaves the strip
  // while a record is open, so "Salvar" and "Cancelar" never fold behind "»" under the list's commands.
  void ComandosDoRegistro(QWidget* grupo);
  void PesquisaPorPaginas(const QString& singular, const QString& plural, const QString& sufixo,
                          std::vector<std::string> ordem,
                          std::vector<std::pair<std::string, std::string>> expressoes = {});
  // A paged search's totals: aggregates over cdsPesquisa's field names ("COALESCE(sum(VALOR), 0)").
  // Taken with the first page when the search has no more than ten thousand rows, otherwise over
  // the whole search right after the page shows; TotaisPesquisa gets their row, the count first.
  virtual std::string ColunasTotaisPesquisa() const { return {}; }
  virtual void TotaisPesquisa(const qv::data::DataSet& /*contagemETotais*/) {}
  // Takes a long search's totals now, when they were still to come.
  void CalculaTotaisPesquisa();
  // True while a long search's totals are still to come.
  bool TotaisPendentes() const;
  // A later page as read, before its rows join cdsPesquisa (a window marks those it marked whole).
  virtual void AntesDeAcrescentar(qv::data::DataSet& /*pagina*/) {}
  // Rows of a later page were added to cdsPesquisa (the list on the first of them).
  virtual void AposPagina() {}
  // The paged search as last run, as SQL, for what acts on the whole of it on the server; empty
  // before the first search.
  const std::string& SqlPesquisaPaginada() const;

 private:
  void MontaTela();
  void MostraBarras();
  // On the data tab the strip holds "Edição" and the record's groups (ComandosDoRegistro) alone; the
  // list's, hidden there, come back as they were when the list shows again.
  void MostraComandosDoRegistro(bool registro);
  std::vector<QPointer<QWidget>> comandosDoRegistro_;
  std::vector<QPointer<QWidget>> escondidosNoRegistro_;
  qv::ui::RibbonTab* faixa_ = nullptr;
  // A record the window refused to alter is shown to be read: every editor of the data page is locked
  // (boxes read-only, lists, marks and buttons off, grids not edited), so nothing typed changes the record
  // or what the window shows of it. Each is given back as it was when the window leaves the record.
  void TravaConsulta();
  void LiberaConsulta();
  struct Travado {
    QPointer<QWidget> widget;
    bool somenteLeitura;  // for a box: read-only before; for the rest: enabled before
  };
  std::vector<Travado> travados_;
  // "Salvar" once the box the user was in has been left.
  void SalvaComFoco();
  // Applies the panel and quick filters; false when the quick filter rules the search out.
  bool AplicaFiltrosTela(TClasseBase& objeto);
  void PreencheFiltroRapido();
  bool FechaAoTerminar() const { return abreEmInsercao_ || AbreEdicaoPesquisa; }

  bool exibePesquisa_ = false;
  bool pesquisaAfterShow_ = true;
  bool abreEmInsercao_ = false;
  bool ordenaGridAposPesquisa_ = true;
  bool mostrada_ = false;
  bool descarteConfirmado_ = false;
  std::vector<std::pair<std::string, qv::data::DataSet*>> auxiliares_;
  std::vector<std::pair<std::string, Variant>> valoresIniciais_;  // AbreFormEmInsercao's row
  bool montado_ = false;  // the new record is the one the model came holding (InsereMontado)
  // Novo's steps: the new record's row blank, or already in cdsDados (`noLugar`: the model came built).
  void ComecaNovo(bool noLugar);

  // ---- where the keys go (Form_heranca_cadastro_Ribbon.teclas.cpp) ----
  // At the first show: the ribbon's buttons out of the Tab order, the list's typing sent to its search
  // box, the search box given the cursor whenever the list comes back.
  void PreparaTeclas();
  // The cursor where the user types on the list: its search box, or the list itself while the search
  // panel is hidden (what is typed there opens the panel and goes to the box).
  void FocaPesquisa();
  // The list's search box: the quick filter, or the first box of a panel that searches by its own; null
  // while the panel is hidden.
  QWidget* CaixaDePesquisa() const;
  // A key typed on the list with the panel hidden: shows the panel and hands the key to its search box;
  // false for a key the list keeps (arrows, Enter, a space that marks a row).
  bool DigitaNaPesquisa(QKeyEvent* e);
  // Escape: on a record, the cursor goes back to the field before, and from the first field the window
  // closes (asking before typed work is lost); on the list, the window closes.
  void EscapeNaJanela();
  // Before a new record starts: the field the last record was left in is no choice of the new one's.
  void EsqueceCampoAnterior();
  // The cursor in the new record's first field (the first the Tab order reaches on the page shown), or
  // in the one the window gave the focus to while starting it.
  void FocaPrimeiroCampo();
  std::int64_t chaveGravada_ = 0;
  qv::core::TPesquisaRelida relida_;  // the last Repesquisa's reads
  QEventLoop* laco_ = nullptr;

  QTabWidget* cxPageControl1_ = nullptr;
  QWidget* tsPesquisa_ = nullptr;
  QWidget* tsDados_ = nullptr;
  QWidget* tsFiltro_ = nullptr;
  QTabWidget* cxPageControl2_ = nullptr;
  QWidget* paginaDados_ = nullptr;
  QWidget* dxLayoutControl1_ = nullptr;
  QComboBox* dblFiltro_ = nullptr;
  QLineEdit* ledConsulta_ = nullptr;
  void AlargaColunasAoConteudo();
  QTableView* cxGrid1_ = nullptr;
  QLabel* status_ = nullptr;
  qv::ui::RibbonGroup* barras_[3] = {nullptr, nullptr, nullptr};
  QToolButton* btnSalvar_ = nullptr;
  QToolButton* btnNovaPesquisa_ = nullptr;
  struct Paginas;
  std::unique_ptr<Paginas> paginas_;
  void MostraPagina();
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;  // after the datasets: it must go first
};

}  // namespace qv::core::forms
