#pragma once
// "Manutenção de pneus por veículo": the per-vehicle tyre entries. The search page lists the
// company's entries under the filters; the data page holds one entry, its tyres fitted or taken off
// the vehicle at the km typed with it, one tyre once. Each item's km is worked out when it is
// confirmed (a removal runs from the tyre's latest fitting on the vehicle); only the last entry of
// the list is offered for deletion, and the record refuses one that a later entry depends on.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <set>

#include "platform/data/DataSet.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::ui {
class RibbonGroup;
}

namespace qv::frota {

class TForm_Movimento_Manutencao_Pneu : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Manutencao_Pneu(QWidget* parent = nullptr);
  ~TForm_Movimento_Manutencao_Pneu() override;

  void Pesquisar();
  void Inserir();
  void Alterar();
  void Excluir();
  void Salvar();
  void Cancelar();
  void IncluirItem();
  void AlterarItem();
  void ExcluirItem();
  void SalvarItem();
  void CancelarItem();
  void PesquisaVeiculo(bool botao);
  void PesquisaMotorista(bool botao);
  // The tyre of the item being edited, by its typed code (or the look-up window).
  void PesquisaPneu(bool botao);
  // The same by the reference typed in "Pesquisa Referência".
  void PesquisaPneuReferencia();
  void CalculaTotal();
  // The filter panel's vehicle (by plate) and driver (by code), or the look-up window's pick.
  void PesquisaVeiculoFiltro(bool botao);
  void PesquisaMotoristaFiltro(bool botao);
  // Shows or hides the filter panel, back to its defaults.
  void AlternaFiltros();
  void PadroesFiltro();

  bool Incluindo = false;
  bool Alterando = false;
  bool AlterandoItem = false;
  std::int64_t vCodUltimoRegistroPesquisa = 0;

  qv::data::DataSet cdsCabecalho;
  qv::data::DataSet cdsItens;
  qv::data::DataSet cdsPesquisa;
  std::set<std::int64_t> pneusNaEntrada;

  QStackedWidget* paginas = nullptr;
  QWidget* tsPesquisa = nullptr;
  QWidget* tsDados = nullptr;
  QWidget* pnlFiltros = nullptr;
  QCheckBox* chkDataLancamento = nullptr;
  QDateEdit* edtLancamentoInicio = nullptr;
  QDateEdit* edtLancamentoFim = nullptr;
  QCheckBox* chkDataMovimento = nullptr;
  QDateEdit* edtMovimentoInicio = nullptr;
  QDateEdit* edtMovimentoFim = nullptr;
  QCheckBox* chkVeiculo = nullptr;
  qv::core::gui::TButtonEdit* edtPlacaFiltro = nullptr;
  QLineEdit* edtDescricaoVeiculoFiltro = nullptr;
  QCheckBox* chkMotorista = nullptr;
  qv::core::gui::TButtonEdit* edtCodMotoristaFiltro = nullptr;
  QLineEdit* edtNomeMotoristaFiltro = nullptr;
  qv::core::gui::TButtonEdit* edtPlaca = nullptr;
  qv::core::gui::TButtonEdit* edtCodMotorista = nullptr;
  QLineEdit* edtKmAtual = nullptr;
  QGroupBox* grpDadosPneu = nullptr;
  qv::core::gui::TButtonEdit* edtCodPneu = nullptr;
  QLineEdit* edtPesquisaReferencia = nullptr;
  QRadioButton* rbRemocaoNao = nullptr;
  QRadioButton* rbRemocaoSim = nullptr;
  QLineEdit* edtValor = nullptr;
  QPushButton* btnIncluirItem = nullptr;
  QPushButton* btnAlterarItem = nullptr;
  QPushButton* btnExcluirItem = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MostraBotoes(bool edicao);
  void MostraPainelItem(bool mostra);
  void LimpaDados();
  // The tyre look-up of an item: by `campo` = `valor`, or the look-up window at once.
  void BuscaPneu(const char* campo, const qv::data::Variant& valor, bool botao);
  // An empty code or reference: the row being entered starts over, blank.
  void RecomecaItem(QLineEdit* foco);
  // The radio as the item row has it, without acting on the change.
  void MostraRemocao(bool remocao);
  void RemocaoAlterada(bool remocao);
  // The condition and tread texts of the current item row, as its grid shows them.
  void TextosItem();
  qv::ui::RibbonGroup* grupos_[3] = {nullptr, nullptr, nullptr};
  std::int64_t veiculoFiltro_ = 0;
  std::int64_t motoristaFiltro_ = 0;
  bool pesquisouAoMostrar_ = false;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
};

}  // namespace qv::frota
