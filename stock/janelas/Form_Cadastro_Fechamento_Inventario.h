#pragma once
// TForm_Cadastro_Fechamento_Inventario: "Fechamento de Inventário", the company's monthly inventory: a month's
// lines generated from the ledger or from a stock closing, corrected (quantities and costs typed, negatives
// zeroed, a total cost proposed) and stored, one per month; a stored one is recounted, corrected again or
// deleted, and printed as the register book P7.

#include <cstdint>
#include <functional>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv::estoque {

class TForm_Cadastro_Fechamento_Inventario : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Fechamento_Inventario(QWidget* parent = nullptr);
  ~TForm_Cadastro_Fechamento_Inventario() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // "Gerar": a new inventory's lines, or a stored one recounted after the user agrees.
  void cxgerarClick();
  void GeraInventario(std::int64_t fechamento, qv::data::Date data);
  void RecontaInventario(qv::data::Date data);
  // The corrections.
  void FiltrarSomenteNegativos(bool ligado);
  void FiltrarSomenteCustosNegativos(bool ligado);
  void FiltrarInventarioTipoProduto(std::int64_t tipo);
  void AtualizarParaZero();
  void AtualizarCustoParaZero();
  void AtualizarQuantidadeTipoProdutoParaZero();
  void AtualizarCustoTotalProposto(double proposto);
  // The P7 book of the inventory selected in the search; mode "I" shows it, "S" saves it as a PDF in `pasta`
  // (asked for when empty).
  void ImprimeSalvaPDFEstoqueInventarioP7(const std::string& modo, int primeiraFolha = 0, const std::string& livro = {},
                                          const std::string& pasta = {});

  void SetData(qv::data::Date data);
  qv::data::Date Data() const;
  QCheckBox* CopiarFechamento() const { return cbFechamento_; }
  QComboBox* Fechamentos() const { return lcbFechamentoEstoque_; }
  QString CustoTotal() const;

  qv::data::DataSet cds_fechamentoestoque;

 private:
  // The lines shown: those `f` keeps (all when empty).
  void Filtra(const std::function<bool(const qv::data::Registro&)>& f);
  void MostraTotais(qv::data::Currency total);
  void MostraP7(bool v);
  qv::data::Currency TotalCabecalho() const;
  void ColunasEditaveis();

  qv::data::Currency custoTotal_;
  qv::data::Currency custoTotalOriginal_;
  qv::data::Date inclusao_;
  bool emLote_ = false;
  QDateEdit* edtData_ = nullptr;
  QDateEdit* edtInclusao_ = nullptr;
  QToolButton* cxgerar_ = nullptr;
  QCheckBox* cbFechamento_ = nullptr;
  QComboBox* lcbFechamentoEstoque_ = nullptr;
  QCheckBox* cbFiltraSomenteNegativo_ = nullptr;
  QPushButton* btnAtualizaParaZero_ = nullptr;
  QCheckBox* cbFiltraSomenteCustoNegativo_ = nullptr;
  QPushButton* btnAtualizaCustoParaZero_ = nullptr;
  QCheckBox* cbFiltraTipoProduto_ = nullptr;
  QComboBox* lcbTipoProduto_ = nullptr;
  QPushButton* btnZeraQuantidadeTipoProduto_ = nullptr;
  QLabel* lblCustoAproximado_ = nullptr;
  QDoubleSpinBox* edtCustoTotalAproximado_ = nullptr;
  QPushButton* btnCustoTotalAproximado_ = nullptr;
  QLabel* lblCustoTotal_ = nullptr;
  QTableView* cxGrid2_ = nullptr;
  QToolButton* btnArquivoP7_ = nullptr;
};

}  // namespace qv::estoque
