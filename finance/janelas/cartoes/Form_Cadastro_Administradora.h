#pragma once
// TForm_Cadastro_Administradora: "Cadastro de Bandeiras do Cartões", the card administrators: the
// acquirer behind each brand and card kind, its fee, days to payment, instalments, the account its
// cards credit and the TEF brand the terminal is told.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qv::finance {

class TForm_Cadastro_Administradora : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Administradora(QWidget* parent = nullptr);
  ~TForm_Cadastro_Administradora() override;

  bool AntesDePesquisar() override;
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Incluir() override;
  void Gravar() override;

  // The card kind, instalment box and integration changed, as the user does.
  void grCartaoPropertiesEditValueChanged();
  void cbParcelamentoClick();
  void cxDBRadioGroup3PropertiesEditValueChanged();
  void FiltraBandeiraTEF();
  // The typed supplier code (Enter); "" clears the supplier.
  void SelecionaFornecedor(const QString& codigo);

  QComboBox* FiltroGeral() const { return cmbFiltroGeral_; }
  QLineEdit* ValorFiltro() const { return edtbtnGeral_; }
  QComboBox* FiltroStatus() const { return cmbFiltroStatus_; }
  bool ParcelasVisiveis() const;
  bool BandeiraTEFVisivel() const;
  qv::data::DataSet cdsBandeiraTEF;

 private:
  void AtualizaParcelamento();
  void AjustaParcelas();
  void CarregaBandeiras();
  void AjustaPainel();

  qv::data::DataSet cdsContas_, cdsBandeiras_, cdsTiposCartao_, cdsTiposRecebimento_, cdsIntegracoes_;
  qv::data::DataSet cdsBandeiraTEFTodas_;
  QComboBox* cmbFiltroGeral_ = nullptr;
  QLineEdit* edtbtnGeral_ = nullptr;
  QComboBox* cmbFiltroStatus_ = nullptr;
  QWidget* cbParcelamento_ = nullptr;
  QWidget* edtQuantidadeParcela_ = nullptr;
  QLabel* lblParcelas_ = nullptr;
  QWidget* cbBandeiraTEF_ = nullptr;
  QLabel* lblBandeiraTEF_ = nullptr;
  QLineEdit* edtFornecedor_ = nullptr;
  bool ajustando_ = false;
};

}  // namespace qv::finance
