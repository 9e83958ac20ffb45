#pragma once
// "Dados de Entrega Ct-e": what only the carrier knows of a delivery, typed before the CT-e's
// proof of delivery (TipoDados 0) or failed delivery attempt (1) is built: when, who received it
// and with which document, the NF-e delivered, the photograph, and for a failed attempt its reason,
// number and justification. The dialog only collects and checks; it sends and stores nothing. The
// caller sets the properties, runs it modally and reads them back when Confirma is true.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/DateTime.h"

class QButtonGroup;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace qv::cte {

struct TDadosEntrega;

class TForm_Input_DadosEntregaCTe : public QDialog {
 public:
  explicit TForm_Input_DadosEntregaCTe(QWidget* parent = nullptr);
  ~TForm_Input_DadosEntregaCTe() override;

  int TipoDados = 0;  // 0 proof of delivery, 1 failed attempt
  std::int64_t CodigoCte = 0;
  std::string ChaveCte;
  std::string CpfCnpjEmitente;
  qv::data::Date DataEntrega;
  qv::data::Time HoraEntrega;
  std::string NomeRecebedor;
  std::string NumeroDoc;
  std::string ChaveNFeReferencia;
  std::string CaminhoImagemReferencia;
  int MotivoInsucesso = 0;  // 0 not found, 1 refused, 2 nonexistent address, 3 other; -1 none chosen
  int TentativasEntrega = 1;
  std::string Justificativa;
  bool Confirma = false;

  // Copies the properties into the controls, resets the entry properties and arranges the dialog
  // by kind before it is shown.
  int exec() override;

  // True when the typed data may go; otherwise one warning lists every field to correct.
  bool ValidaDadosEntrega();
  // The look-up over the CT-e's NF-e: the one picked becomes the reference key.
  void PesquisaNFe();
  // The delivery's image file; a cancelled choice clears the one chosen before.
  void SelecionaImagem();
  void AbasteceEditsComPropriedades();
  void AbastecePropriedadesComEdits();
  void LimpaPropriedadesCriarForm();
  void LimpaPropriedadesAposAbastecerEdits();
  // "&Confirmar": valid data confirmed and the dialog closed; otherwise it stays open.
  void Confirmar();
  // "C&ancelar": every property back to its value at creation, and the dialog closed.
  void Cancelar();

  // The image file the user picks from `pasta` (empty: none); tests answer it. The open dialog
  // titled "Selecione a Imagem da Entrega" when none is set.
  static void SetEscolheImagem(std::function<std::string(const std::string& pasta)> f);

 private:
  void Arruma();

  QLineEdit* edChaveCte_ = nullptr;
  QLineEdit* edCpfCnpj_ = nullptr;
  QDateEdit* edData_ = nullptr;
  QTimeEdit* edHora_ = nullptr;
  QLineEdit* edNome_ = nullptr;
  QLineEdit* edDocumento_ = nullptr;
  QLineEdit* edChaveNFe_ = nullptr;
  QLineEdit* edImagem_ = nullptr;
  QFormLayout* campos_ = nullptr;
  std::array<QWidget*, 3> insucesso_{};  // the failed attempt's rows: reason, attempts, justification
  QButtonGroup* motivo_ = nullptr;
  QSpinBox* edTentativas_ = nullptr;
  QLineEdit* edJustificativa_ = nullptr;
  QWidget* botoes_ = nullptr;
};

// The driver's side of the dialog: it is shown with the event's kind, CT-e, key, issuer and moment
// of `dados`, and on confirmation `dados` takes what was typed. False when the user left it.
bool PedeDadosEntrega(TDadosEntrega& dados);

}  // namespace qv::cte
