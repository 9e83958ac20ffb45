#pragma once
// "Cadastro de Pneus": the tyre register. New tyres start active and not drive tyres; a loose tyre
// may be made inactive or active again ("Inativar/Reativar"); a fitted tyre can be neither
// inactivated nor deleted, and a tyre with any movement cannot be deleted. The "Histórico" tab lists
// the tyre's movements in the order they were written.

#include <memory>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
class DbCheckBox;
class DbDateEdit;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

class TForm_Cadastro_Pneu : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Pneu(QWidget* parent = nullptr);
  ~TForm_Cadastro_Pneu() override;

  void Inserindo() override;
  void Editando() override;
  bool Excluir() override;
  void cxPageControl1Change() override;
  void AposPesquisar() override;

  void InativarReativar();
  void PesquisaFornecedor(bool botao);
  void CarregaHistorico();
  // The buttons that need a loose tyre follow the selected row.
  void HabilitaAcoes();

  qv::data::DataSet cdsStatus;
  qv::data::DataSet cdsTipo;
  qv::data::DataSet cdsHistorico;

  QToolButton* btnInativarReativar = nullptr;
  qv::core::gui::TButtonEdit* edtCodFornecedor = nullptr;
  qv::core::gui::DbCheckBox* chkAtivo = nullptr;
  qv::core::gui::DbDateEdit* edtDataInativacao = nullptr;
  qv::core::gui::DbDateEdit* edtColocacao = nullptr;
  QLabel* lblColocacao = nullptr;
  QLabel* lblDataInativacao = nullptr;
  QWidget* tsHistorico = nullptr;
  QTableView* grdHistorico = nullptr;
  QPlainTextEdit* mmoObservacao = nullptr;

 private:
  void MostraDataInativacao(bool inativo);
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloHistorico_;
  struct Observador;
  std::unique_ptr<Observador> observador_;
};

}  // namespace qv::frota
