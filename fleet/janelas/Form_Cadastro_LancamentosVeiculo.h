#pragma once
// The register windows of a vehicle's fuellings ("Abastecimentos"), oil changes ("Troca de Óleo"),
// tolls ("Pedágio") and fines ("Cadastro Multa").

#include "fleet/janelas/Form_LancamentoVeiculo.h"

namespace qv::core::gui {
class TButtonEdit;
}

namespace qv::frota {

class TForm_Cadastro_Abastecimento : public TForm_LancamentoVeiculo {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Abastecimento(QWidget* parent = nullptr);
  void Inserindo() override;
  qv::data::DataSet cdsCombustivel;

 protected:
  // The maintenance notice, then the lower-km question.
  bool PodeGravar() override;
};

class TForm_Cadastro_TrocaOleo : public TForm_LancamentoVeiculo {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_TrocaOleo(QWidget* parent = nullptr);
  void Inserindo() override;

 protected:
  bool PodeGravar() override;
};

class TForm_Cadastro_Pedagio : public TForm_LancamentoVeiculo {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Pedagio(QWidget* parent = nullptr);
  void Inserindo() override;
};

class TForm_Cadastro_Multa : public TForm_LancamentoVeiculo {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Multa(QWidget* parent = nullptr);
  void Inserindo() override;
  void Editando() override;

  // Drivers are the company's employees.
  void PesquisaMotorista(bool botao);
  // An unknown IBGE code opens the look-up; nothing chosen leaves code 0 and no city.
  void PesquisaMunicipio(bool botao);
  // The address of the postal code typed (asking first) or, with the button, of the one chosen in
  // the postal-code search; nothing found changes nothing.
  void PesquisaCep(bool botao);

  qv::core::gui::TButtonEdit* edtCodMotorista = nullptr;
  qv::core::gui::TButtonEdit* edtCodMunicipio = nullptr;
  qv::core::gui::TButtonEdit* edtCep = nullptr;
  qv::data::DataSet cdsClassificacao;
  qv::data::DataSet cdsReconhecimento;
  qv::data::DataSet cdsResponsavel;
};

}  // namespace qv::frota
