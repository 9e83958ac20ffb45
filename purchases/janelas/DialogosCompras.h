#pragma once
// The dialogs the inbound-invoice window opens for sale prices and for the range insertion:
// "Atualiza Valor de Venda" for one item and for several, and "Inserir Por Faixa de Código".

#include <QDialog>

#include <cstdint>
#include <string>

#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::compras {

class TForm_Atualiza_ValoresVenda_EntradaNotas : public QDialog {
  Q_OBJECT
 public:
  TForm_Atualiza_ValoresVenda_EntradaNotas(double markup, double custo, double venda, QWidget* parent = nullptr);

  double vValorMarkup = 0;
  double vValorCusto = 0;
  double vValorVenda = 0;

  // Leaving "Venda" or "Markup".
  void VendaAlterada(double venda);
  void MarkupAlterado(double markup);
  void Atualizar();
  void Cancelar();

 private:
  QDoubleSpinBox *markup_ = nullptr, *custo_ = nullptr, *venda_ = nullptr;
};

class TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens(QWidget* parent = nullptr);
  ~TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens() override;

  bool AtualizaValorVenda = false;
  qv::data::DataSet cdsDados;

  // The invoice items that have a product, in item order, unmarked.
  void AbasteceDataSetDados(qv::data::DataSet& itens);
  void MarcarTodos(bool marca);
  void SelecionaMarcado();
  // 0 "Valor Venda", 1 "Markup".
  void AlteraEditTipoAjuste(int tipo);
  void SetValorAjuste(double valor);
  void AplicaAjusteDataSet();
  void Atualizar();
  void Cancelar();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QRadioButton *porVenda_ = nullptr, *porMarkup_ = nullptr;
  QDoubleSpinBox *venda_ = nullptr, *markup_ = nullptr;
  QTableView* grade_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
};

class TForm_Insere_Produtos_Faixa_NotasEntrada : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Insere_Produtos_Faixa_NotasEntrada(QWidget* parent = nullptr);

  bool InsereProdutosFaixa = false;
  std::int64_t CodigoInicial = 0, CodigoFim = 0, CodigoOrigemCst = -1, CodigoCst = -1, CodigoCfop = -1;
  double AliquotaIcms = 0;
  std::string Cfop;
  std::int64_t CodigoUsuarioCadastroFaixa = 0;
  std::string UFFornecedor;

  qv::data::DataSet cdsCfop, cdsOrigem, cdsCst, cdsUsuario;

  // The CFOP list kept to entries of the supplier's state (own state, other, abroad, unknown).
  void FiltraCfop(const std::string& ufEmpresa);
  void SetCampos(const QString& inicio, const QString& fim, std::int64_t origem, std::int64_t cst, const QString& aliquota,
                 std::int64_t cfop);
  void FiltraUsuario(bool ligado, std::int64_t usuario = 0);
  // The warning of every invalid field; empty when the dialog may close.
  std::string Valida() const;
  void Inserir();
  void Cancelar();

 private:
  QLineEdit *inicio_ = nullptr, *fim_ = nullptr, *aliquota_ = nullptr;
  QComboBox *origem_ = nullptr, *cst_ = nullptr, *cfop_ = nullptr, *usuario_ = nullptr;
  QCheckBox* filtraUsuario_ = nullptr;
};

}  // namespace qv::compras
