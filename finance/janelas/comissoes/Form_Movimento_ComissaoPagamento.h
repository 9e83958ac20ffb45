#pragma once
// TForm_Movimento_ComissaoPagamento: "Movimentação de comissão", the sellers' recorded commissions:
// listed by seller, period and status, marked a whole document at a time, paid with one account
// movement (and the seller's receipt), or deleted while open.

#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/pagar/ComissaoPagamento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

namespace qv::finance {

class TForm_Movimento_ComissaoPagamento : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Movimento_ComissaoPagamento(QWidget* parent = nullptr);
  ~TForm_Movimento_ComissaoPagamento() override;

  bool Pesquisar() override;
  bool Excluir() override;

  // Space on the list: every row of the focused row's document flips with it.
  void MarcaAtual();
  void MarcaTodos();
  void DesmarcaTodos();
  void PagarComissao();

  int QtdSelecionados() const { return qtdSelecionados_; }
  QString TextoSelecionado() const;
  QString TextoConsultado() const;
  QComboBox* Vendedor() const { return cbVendedor_; }
  QComboBox* StatusComissao() const { return cbStatus_; }
  QCheckBox* FiltroEmissao() const { return chkEmissao_; }

 private:
  std::vector<ComissaoMarcada> Marcadas();
  void AtualizaTotais();

  int qtdSelecionados_ = 0;
  qv::data::Currency selecionado_, consultado_;
  qv::data::DataSet cdsVendedores_;
  QComboBox* cbVendedor_ = nullptr;
  QCheckBox* chkEmissao_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QLabel* lblConsultado_ = nullptr;
};

}  // namespace qv::finance
