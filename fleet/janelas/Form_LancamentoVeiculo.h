#pragma once
// The base of the register windows of what is recorded against a vehicle (fuellings, oil changes,
// tolls, fines, expenses): the plate editor with the vehicle look-up, the supplier editor with the
// person look-up, the search period and the question asked of a new reading below the vehicle's.

#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QDateEdit;
class QLayout;
class QLineEdit;

namespace qv::core::gui {
class DbEdit;
class TButtonEdit;
}

namespace qv::frota {

// The record's vehicle fields the plate look-up fills.
struct CamposVeiculo {
  const char* placa = "PLACA";
  const char* descricao = "DESCRICAOVEIC";
};

class TForm_LancamentoVeiculo : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  // What a typed plate no vehicle has does: open the look-up, or fail naming the plate's field.
  enum class PlacaDesconhecida { AbrePesquisa, Falha };
  TForm_LancamentoVeiculo(QWidget* parent, const char* classe, PlacaDesconhecida placaDesconhecida,
                          CamposVeiculo campos = CamposVeiculo());

  void Inserindo() override;
  void Editando() override;
  bool AntesDePesquisar() override;
  void Incluir() override;
  void Gravar() override;

  // Enter in the plate editor (botao false) or its button: the vehicle fills the plate, key and
  // description, and the current and next-maintenance km where the record has them.
  void PesquisaVeiculo(bool botao);
  // The supplier's fields are cleared first, so a look-up cancelled leaves none.
  void PesquisaFornecedor(bool botao);

  qv::core::gui::DbEdit* edtPlaca = nullptr;
  qv::core::gui::TButtonEdit* edtCodFornecedor = nullptr;
  QCheckBox* chkFiltraData = nullptr;
  QDateEdit* dtInicio = nullptr;
  QDateEdit* dtFim = nullptr;

 protected:
  // The plate editor with its look-up button, for the data page.
  QLayout* LinhaPlaca();
  // The supplier code editor with the supplier's name beside it.
  QLayout* LinhaFornecedor();
  // The search panel's period over `campo`, from `dias` days before `fim` to it.
  void FiltroPeriodo(const char* rotulo, const char* campo, int dias, qv::data::Date fim);
  // For a new record whose reading is below the vehicle's: the question; false when the user said No.
  bool ConfirmaKmMenor(const char* campoKm);
  // The window's questions before a save; false keeps the record open for editing.
  virtual bool PodeGravar() { return true; }
  // A code typed in a digits-only editor; 0 for none.
  static std::int64_t CodigoDigitado(const QString& texto);
  // Sets a field of the data row, putting it in edit first.
  void Grava(const char* campo, const qv::data::Variant& valor);
  // The person of `papel` whose code is typed in `editor` (the look-up when `abre`): its key, user
  // code and name into the three fields. None picked leaves the fields empty and the editor focused.
  void PesquisaPessoa(const char* papel, qv::core::gui::TButtonEdit* editor, bool abre, const char* campoCodigo,
                      const char* campoCodigoExterno, const char* campoNome);

 private:
  void MascaraPlaca();
  PlacaDesconhecida placaDesconhecida_;
  CamposVeiculo campos_;
  std::string campoPeriodo_;
};

}  // namespace qv::frota
