#pragma once
// "Cadastro de Membros": the church's members with their relatives and activities. A search page
// (filters by membership, code, name, nickname and CPF) and a data page with the tabs "Principal",
// "Familiares" and "Atividades"; relatives and activities are written with the member in one
// batch when it is saved.

#include <QWidget>

#include <memory>

#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::ui {
class RibbonGroup;
}

namespace qv::igreja {

class TMembro;

class TForm_Cadastro_Membros_Igreja : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Membros_Igreja(QWidget* parent = nullptr);
  ~TForm_Cadastro_Membros_Igreja() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsFamiliares;
  qv::data::DataSet cdsAtividades;
  qv::data::DataSet cdsEstadoCivil;
  qv::data::DataSet cdsParentesco;

  bool Alterando = false;
  bool Incluindo = false;

  // The search with the panel's filters; "Digite o codigo..." style refusals come as warnings.
  void Pesquisar();
  void MostraPainelPesquisa(bool mostra);
  // Answers false when the user kept the typed member (No).
  bool Cancelar();
  // The look-ups: typed code (Enter) or the button.
  void PesquisaNacionalidade(bool botao);
  void PesquisaNaturalidade(bool botao);
  void PesquisaMunicipio(bool botao);
  void PesquisaPais(bool botao);
  void PesquisaAtividade(bool botao);
  // Enter on the CEP: asks, then fills the address from the postal service.
  void PesquisaCEP();
  // The relatives' and activities' editors.
  void IncluirFamiliar();
  void AlterarFamiliar();
  void ExcluirFamiliar();
  void AdicionarFamiliar();
  void CancelarFamiliar();
  void IncluirAtividade();
  void AlterarAtividade();
  void ExcluirAtividade();
  void AdicionarAtividade();
  void CancelarAtividade();

  QTabWidget* Paginas() const { return paginas_; }
  QTabWidget* AbasDados() const { return abas_; }
  QWidget* PaginaPesquisa() const { return tsPesquisa_; }
  QWidget* PaginaDados() const { return tsDados_; }

  // "Incluir Novo" of a look-up: the window, modal, opens on a new member and runs until it is saved
  // (the member's key) or cancelled (0), then closes.
  Q_INVOKABLE qlonglong IncluiNovo();

 public slots:
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnSalvarClick();
  void btnCancelarClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaFaixa();
  void MontaPesquisa();
  void MontaDados();
  QWidget* MontaPrincipal();
  QWidget* MontaFamiliares();
  QWidget* MontaAtividades();
  void ModoEdicao(bool dados);
  void Limpa();
  void Salvar();
  // The editors that are not bound to the data row show it again.
  void MostraNaoLigados();
  void EditorFamiliar(bool aberto);
  void EditorAtividade(bool aberto);
  // A code look-up over an auxiliary table read by its key.
  void PesquisaAuxiliar(const char* classe, const char* editor, const char* espera, const char* campoCodigo,
                        std::vector<std::pair<const char*, const char*>> campos, bool botao, const char* proximo);

  std::unique_ptr<TMembro> vMembro;
  bool mostrada_ = false;
  class QEventLoop* laco_ = nullptr;  // while IncluiNovo runs
  qlonglong incluido_ = 0;
  QTabWidget* paginas_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QWidget* tsPesquisa_ = nullptr;
  QWidget* tsDados_ = nullptr;
  QWidget* painelFiltro_ = nullptr;
  qv::ui::RibbonGroup* grpAcoes_ = nullptr;
  qv::ui::RibbonGroup* grpEdicao_ = nullptr;
  qv::ui::RibbonGroup* grpPesquisa_ = nullptr;
  QComboBox* cmbMembro_ = nullptr;
  QCheckBox* cbFiltraCodigo_ = nullptr;
  QCheckBox* cbFiltraNome_ = nullptr;
  QCheckBox* cbFiltraApelido_ = nullptr;
  QCheckBox* cbFiltraCPF_ = nullptr;
  QLineEdit* edtFiltroCodigo_ = nullptr;
  QLineEdit* edtFiltroNome_ = nullptr;
  QLineEdit* edtFiltroApelido_ = nullptr;
  QLineEdit* edtFiltroCPF_ = nullptr;
  QWidget* editorFamiliar_ = nullptr;
  QWidget* editorAtividade_ = nullptr;
  QTableView* gridFamiliares_ = nullptr;
  QTableView* gridAtividades_ = nullptr;
  std::vector<QPushButton*> botoesFamiliar_;  // Incluir, Alterar, Excluir, Adicionar, Cancelar
  std::vector<QPushButton*> botoesAtividade_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> mPesquisa_, mFamiliares_, mAtividades_;
};

}  // namespace qv::igreja
