#pragma once
// The generic look-up: TForm_Pesquisa_v2 searches a domain class (or a copy of a dataset) by one
// chosen column and hands back the picked record; TPesquisa opens it modally for callers.

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>

#include "core/base/Tipos.h"
#include "platform/data/DataSet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv::core {
class TClasseBase;
}

namespace qv::core::gui {

class DataSetTableModel;

class TForm_Pesquisa_v2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Pesquisa_v2(QWidget* parent = nullptr);
  ~TForm_Pesquisa_v2() override;

  // Searching a copy of a dataset instead of the server.
  bool PesquisaPorCds = false;
  // The object searched, with the caller's filters; not owned.
  TClasseBase* ObjetoPesquisaClasse = nullptr;
  // The searched object loaded with the picked record, or nullptr.
  TClasseBase* ObjetoRetorno = nullptr;
  TRespostaForm FResposta = rfNenhuma;

  // Copies the dataset's field definitions and rows; the window then searches the copy.
  void PesquisaCloneCds(const qv::data::DataSet& cds);
  // Search only: no confirm button.
  void SetSomentePesquisa(bool v);
  void SetPesquisaAbertura(bool v) { pesquisaAbertura_ = v; }
  // What the look-up lists when its filters narrow it ("Membros da diretoria"): its title and a
  // heading inside it, and named when a record included here falls outside it.
  void SetDescricao(const QString& descricao);
  // Fills the column list; call after ObjetoPesquisaClasse or PesquisaCloneCds.
  void Prepara();

  qv::data::DataSet& cdsPesquisa() { return cdsPesquisa_; }
  // Runs the search with the typed text over the chosen column (until the user picks one, the column
  // the text tells: digits a code's, letters a name's); false when it ran nothing
  // (a non-number typed for a number column).
  bool Pesquisar();
  void Confirmar();
  void Cancelar();

  // The register window that "Incluir Novo" opens for a searched class ("TPessoa" ->
  // "TForm_Cadastro_Pessoa"); the window is started on a new record by its BT_INSERIRClick slot.
  static void RegistraJanelaCadastro(std::string nomeClasse, std::string nomeJanela);
  static std::string JanelaCadastro(std::string_view nomeClasse);

 public slots:
  void btnIncluirClick();
  // Closing without a pick answers rfCancelar.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool PesquisarInterno(bool abertura);
  void ColunaPeloTexto(const QString& texto);
  bool PesquisaNoServidor(const qv::data::Field* campo, const QString& texto, bool abertura);
  bool PesquisaNaCopia(const qv::data::Field* campo, const QString& texto);

  qv::data::DataSet cdsPesquisa_;
  std::unique_ptr<DataSetTableModel> modelo_;  // after the dataset: it must go first
  QComboBox* cmbCampo_;
  QLineEdit* edtPesquisa_;
  QPushButton* btnPesquisar_;
  QPushButton* btnConfirmar_;
  QPushButton* btnCancelar_;
  QPushButton* btnIncluir_;
  QTableView* grid_;
  QLabel* lblDescricao_;
  QString descricao_;
  bool somentePesquisa_ = false;
  bool pesquisaAbertura_ = false;
  bool mostrada_ = false;
  bool campoEscolhido_ = false;  // the user, or the window that opened the look-up, picked the column
  bool preparando_ = false;
};

// What the dedicated product search windows offer to TPesquisa (they are registered by name in
// TRegistroJanelas and must be dialogs).
class IJanelaPesquisaClasse {
 public:
  virtual ~IJanelaPesquisaClasse() = default;
  virtual void SetObjetoPesquisaClasse(TClasseBase* objeto) = 0;
  virtual TRespostaForm Resposta() const = 0;
  // The object handed back (the one given, filled), or nullptr when none was chosen.
  virtual TClasseBase* Retorno() const = 0;
};

struct TPesquisa {
  // The register window of a class (as RegistraJanelaCadastro names it) opened on a new record over
  // `dono`, modal until it is saved or cancelled: the key saved, or 0 (none saved, or no window).
  static qlonglong IncluiNoCadastro(std::string_view nomeClasse, QWidget* dono);
  // Opens the look-up modally over the object's class and filters (or over a copy of `pCds`).
  // Confirm: the given object, loaded with the picked record. Search only: the given object as it
  // came. Cancel: nothing, and the given object is freed.
  // `pEnunciado`, when given, says inside the window what is asked (a title bar alone is easily missed).
  static std::unique_ptr<TClasseBase> PesquisaClasse(std::unique_ptr<TClasseBase> pObjetoClasse,
                                                     const qv::data::DataSet* pCds = nullptr,
                                                     std::string_view pDescricao = {}, bool pSomentePesquisa = false,
                                                     bool pPesquisaAbertura = false, std::string_view pEnunciado = {});
  // The product search window ("TForm_Pesquisa_Produto") and the service-order one
  // ("TForm_Pesquisa_Produto_Ordem_Servico") over a product with its filters: the product filled
  // with the pick, or nothing when cancelled or closed without one (the product is then freed).
  static std::unique_ptr<TClasseBase> PesquisaClasseProduto(std::unique_ptr<TClasseBase> pProduto);
  static std::unique_ptr<TClasseBase> PesquisaClasseProdutoOs(std::unique_ptr<TClasseBase> pProduto);
  static std::unique_ptr<TClasseBase> PesquisaPorJanela(std::string_view nomeJanela,
                                                        std::unique_ptr<TClasseBase> pObjeto);
  // The person whose role flag `papel` is "S" and whose external code is `codigo`; the button (or a
  // code nobody has) opens the look-up over the same people, inactive ones among them (core/gui/
  // PapeisPesquisa.h). Nothing when none was chosen.
  static std::unique_ptr<TClasseBase> PesquisaPessoaCodigo(std::string_view papel, std::int64_t codigo, bool porBotao);
  // The municipality look-up (TMunicipio, the IBGE table the program ships) listing at once the
  // municipalities of the state given (all of them when it is empty); the pick, or nothing.
  static std::unique_ptr<TClasseBase> PesquisaMunicipio(std::string_view UF);
};

}  // namespace qv::core::gui
