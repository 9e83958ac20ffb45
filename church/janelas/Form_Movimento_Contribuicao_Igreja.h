#pragma once
// "Contribuições": the church's collections, recorded gift by gift. A search page (by code, dates,
// description and state) and a data page with the header ("Dados Contribuição") and the lines
// ("Dados Membros") with their totals per offering type. A new contribution is stored with its
// first line and every line as it is added or deleted; "&Atualizar" saves the header. From the
// search page a contribution is finalised into the accounts or printed; a gift's receipt is
// printed from the lines grid.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qv::core {
class TClasseBase;
using TListaObjetos = std::vector<std::shared_ptr<TClasseBase>>;
}  // namespace qv::core

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::ui {
class RibbonGroup;
}

namespace qv::igreja {

class TContribuicao;

class TForm_Movimento_Contribuicao_Igreja : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Contribuicao_Igreja(QWidget* parent = nullptr);
  ~TForm_Movimento_Contribuicao_Igreja() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsLinha;
  qv::data::DataSet cdsLista;
  qv::data::DataSet cdsTipoOferta;
  qv::data::DataSet cdsTotais;

  bool Alterando = false;
  bool Incluindo = false;
  bool IncluindoItem = false;

  void PesquisaContribuicoes();
  void ResetaPainelPesquisa();
  bool Cancelar();
  void Atualizar();
  void IncluirItem();
  void AdicionarItem();
  void CancelarItem();
  void ExcluirItem();
  void PesquisaResponsavel(bool botao);
  void PesquisaTestemunha(int qual, bool botao);
  void PesquisaMembro(bool botao);
  void PesquisaAdministradora(bool botao);
  void TipoPagamentoMudou();
  void CalculaValorApurado();
  void CalculaTotaisTipoOferta();
  void HabilitaCancelamentoContribuicao();
  // Reports success only when the contribution was finalised.
  bool FinalizarContribuicao();
  void Finalizar();
  void Imprimir();
  // The report of the selected contribution as a PDF file, for the preview's "Salvar" and tests.
  bool ImprimirPara(const std::string& arquivoPdf);
  void EmiteRecibo();
  // "Opções › Imprimir Recibo": the receipt of the line chosen on the data page.
  void EmiteReciboDasOpcoes();
  // The receipt of the selected line, as the receipt window gets it.
  std::string DescricaoReciboLinha() const;

  QTabWidget* Paginas() const { return paginas_; }
  QTabWidget* AbasDados() const { return abas_; }
  QWidget* PaginaPesquisa() const { return tsPesquisa_; }
  QWidget* PaginaDados() const { return tsDados_; }
  QToolButton* BotaoAtualizar() const { return btnAtualizar_; }
  QToolButton* BotaoCancelar() const { return btnCancelar_; }

 public slots:
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnAtualizarClick();
  void btnCancelarClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaFaixa();
  void MontaPesquisa();
  void MontaDados();
  QWidget* MontaCabecalho();
  QWidget* MontaLinhas();
  void ModoEdicao(bool dados);
  void Limpa();
  void MostraNaoLigados();
  void EditorLinha(bool aberto);
  void AbaMudou();
  void PoeLinhasNaLista(const qv::core::TListaObjetos& linhas);
  void PesquisaMembroDiretoria(const char* editor, const char* espera, const char* naoAchado, const char* codigo,
                               const char* codex, const char* nome, bool botao, const char* proximo,
                               const std::function<bool(std::int64_t)>& aceita);

  std::unique_ptr<TContribuicao> vContribuicao;
  std::int64_t codAdministradora_ = 0;
  bool mostrada_ = false;
  QTabWidget* paginas_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QWidget* tsPesquisa_ = nullptr;
  QWidget* tsDados_ = nullptr;
  QWidget* painelFiltro_ = nullptr;
  qv::ui::RibbonGroup* grpAcoes_ = nullptr;
  qv::ui::RibbonGroup* grpEdicao_ = nullptr;
  qv::ui::RibbonGroup* grpPesquisa_ = nullptr;
  qv::ui::RibbonGroup* grpOpcoes_ = nullptr;
  QToolButton* btnAtualizar_ = nullptr;
  QToolButton* btnCancelar_ = nullptr;
  QComboBox* cmbSituacao_ = nullptr;
  QCheckBox* cbFiltraCodigo_ = nullptr;
  QCheckBox* cbFiltraData_ = nullptr;
  QCheckBox* cbFiltraDescricao_ = nullptr;
  QLineEdit* edtFiltroCodigo_ = nullptr;
  QLineEdit* edtFiltroDescricao_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QGroupBox* editorLinha_ = nullptr;
  QGroupBox* grupoCartao_ = nullptr;
  QComboBox* cmbTipoOferta_ = nullptr;
  QComboBox* cmbTipoPagamento_ = nullptr;
  QLineEdit* edtValor_ = nullptr;
  QLineEdit* edtAutorizacao_ = nullptr;
  QLineEdit* edtParcelas_ = nullptr;
  QDateTimeEdit* dtMovimento_ = nullptr;
  QDateTimeEdit* dtBomPara_ = nullptr;
  QLineEdit* edtNomeAdministradora_ = nullptr;
  QTableView* gridLista_ = nullptr;
  QPushButton* btnIncluirItem_ = nullptr;
  QPushButton* btnAdicionarItem_ = nullptr;
  QPushButton* btnCancelarItem_ = nullptr;
  QPushButton* btnExcluirItem_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> mPesquisa_, mLista_, mTotais_;
};

}  // namespace qv::igreja
