#pragma once
// TForm_Cadastro_NFCe: "Emissão de NFC-e", and TForm_Cadastro_CFe: "Emissão de CF-e", the same list
// told apart by the receipt's table of differences. The back office's list of the receipts the
// point-of-sale program stored: filters by status, issue date, number (alone or a range, which drops the others),
// recipient and terminal; the status in words and colour; "Salvar XML" of the authorised and
// cancelled ones into month folders; the marking mode that picks several; and the deletion of the
// receipts that never reached the tax authority.

#include <functional>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "fiscal/services/receipts/NFCe.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::servicos {

class TForm_Cadastro_NFCe : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_NFCe(QWidget* parent = nullptr, TTipoRecibo tipo = TTipoRecibo::NFCe);
  ~TForm_Cadastro_NFCe() override;

  bool Pesquisar() override;
  bool Excluir() override;
  void LimpaFiltroTela() override;

  // "Imprimir Danfe" and "Enviar NFC-e por Email" of the current row; "Enviar Email" of the marking
  // mode with the marked authorised rows.
  void ImprimirDanfe();
  void EnviarEmail();
  void EnviarEmailMarcados();
  // "Salvar XML": every authorised or cancelled receipt listed, under the chosen folder.
  void SalvarXML();
  // "Integra NFCe's Filtradas (Autorizadas/Canceladas)": the listed authorised and cancelled
  // receipts handed to the accounting integration; the refused ones are counted and told.
  void IntegraDominio();
  // "Enviar Email (Varios XMLs)" and "Cancelar" of its bar.
  void EntraModoMarcacao();
  void SaiModoMarcacao();
  bool ModoMarcacao() const { return marcacao_; }
  void Marca(bool marcado);
  // The folder picker; tests answer it.
  std::function<std::string(const std::string&)> EscolhePasta;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void MontaFiltros();
  void MontaOpcoes();
  void LegendaPesquisa();
  void EscolhePdv(bool pesquisa);
  bool LinhaAtual();

  TTipoRecibo tipo_;
  const TDescricaoRecibo& recibo_;
  bool marcacao_ = false;
  std::int64_t pdv_ = 0;
  QComboBox* cmbStatus_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QComboBox* cmbNumero_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QLineEdit* edtDe_ = nullptr;
  QLineEdit* edtAte_ = nullptr;
  QCheckBox* chkDestinatario_ = nullptr;
  QLineEdit* edtDestinatario_ = nullptr;
  QCheckBox* chkPdv_ = nullptr;
  QLineEdit* edtPdv_ = nullptr;
  QToolButton* btnPdv_ = nullptr;
  QLineEdit* edtDescricaoPdv_ = nullptr;
  qv::ui::RibbonGroup* barraOpcoes_ = nullptr;
  qv::ui::RibbonGroup* barraEmail_ = nullptr;
};

class TForm_Cadastro_CFe : public TForm_Cadastro_NFCe {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_CFe(QWidget* parent = nullptr) : TForm_Cadastro_NFCe(parent, TTipoRecibo::CFe) {}
};

}  // namespace qv::servicos
