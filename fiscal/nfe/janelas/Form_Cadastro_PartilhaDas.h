#pragma once
// TForm_Cadastro_PartilhaDas ("Partilha do DAS (IBS/CBS)", Utilitários › Partilha do DAS): a Simples
// Nacional company's month of the DAS as its accountant gives it, per activity of the Simples' annexes:
// the effective rate and the IBS's and the CBS's shares of it, with the rates its notes of that month
// then apply to each item's revenue (the shares of the effective rate) shown beside them; and the load
// of the accountant's file of several months at once ("Importar Arquivo"), refused whole on a faulty
// line, named.

#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace qv::nfe {

class TForm_Cadastro_PartilhaDas : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_PartilhaDas(QWidget* parent = nullptr);
  ~TForm_Cadastro_PartilhaDas() override;

  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Gravar() override;

  // The accountant's file at `caminho`, after the user confirms it; what it added and changed is said.
  void ImportaArquivo(const std::string& caminho);
  // The competência typed ("01/2027") into the record; false (the user told) when it is no month.
  bool SaiCompetencia();
  // The rates on the revenue of the record's effective rate and shares.
  void MostraAliquotas();

  qv::data::DataSet cdsAtividade;
  QLineEdit* edtCompetencia = nullptr;
  QLabel* lblAliquotas = nullptr;
  QToolButton* btnImportar = nullptr;

 private:
  struct Observador;
  std::unique_ptr<Observador> observador_;
};

}  // namespace qv::nfe
