#pragma once
// "Manutenção de Veículos": a vehicle's maintenance or service bills with the use-and-consumption
// products they take from the main location, and the payable of each, asked for on save.

#include <cstdint>
#include <string>

#include "fleet/janelas/Form_LancamentoVeiculo.h"
#include "fleet/records/DespesaVeiculo.h"

class QGroupBox;
class QLineEdit;
class QToolButton;

namespace qv::core::gui {
class DbCheckBox;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

class TForm_Cadastro_VeiculoDespesa : public TForm_LancamentoVeiculo {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_VeiculoDespesa(QWidget* parent = nullptr);
  ~TForm_Cadastro_VeiculoDespesa() override;

  void Inserindo() override;
  void Editando() override;
  void CancelaEdicao() override;
  // The payable: asked for a new expense and a finalised one, corrected when its value changed.
  bool AntesDeComitar() override;

  void PesquisaAutorizador(bool botao);
  void IncluirLinha();
  // The product typed (a use-and-consumption one) or picked; the line offers its main-location stock.
  void PesquisaProduto(bool botao);
  void SalvarLinha();
  void CancelarLinha();
  void ExcluirLinha();
  // "Próprio": a job done in-house has no supplier.
  void MostraProprio();

  qv::core::gui::TButtonEdit* edtCodAutorizador = nullptr;
  qv::core::gui::DbCheckBox* chkProprio = nullptr;
  QWidget* tsProdutos = nullptr;
  QGroupBox* grpProduto = nullptr;
  qv::core::gui::TButtonEdit* edtCodProduto = nullptr;
  QLineEdit* edtNomeProduto = nullptr;
  QLineEdit* edtQuantidade = nullptr;
  QLineEdit* edtValorUnitario = nullptr;
  QLineEdit* edtValorLiquido = nullptr;
  QLineEdit* edtEstoque = nullptr;

 protected:
  bool PodeGravar() override;

 private:
  void LimpaLinha();
  double ValorLinha() const;
  void RecalculaValorProdutos();
  TSaldoLinhasDespesa saldo_;
  std::int64_t produto_ = 0;
  std::int64_t codigoExternoProduto_ = 0;
  double disponivel_ = 0;
  QToolButton* btnIncluir_ = nullptr;
  QToolButton* btnExcluir_ = nullptr;
};

}  // namespace qv::frota
