#pragma once
// "Cadastro de Tipo de Veículo": vehicle types with their axles, numbered 1 to n from the front in
// the order they were added: a new axle takes the next number and only the last can be removed, so
// the tyre positions the axles define never have gaps. A type has at least two axles.

#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

class QCheckBox;

namespace qv::core::gui {
class DbCheckBox;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::frota {

class TForm_Cadastro_TipoVeiculo : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_TipoVeiculo(QWidget* parent = nullptr);

  void Inserindo() override;
  void Incluir() override;
  void Gravar() override;
  void cxPageControl1Change() override;
  void AposPesquisar() override;

  // "Inserir Item", "Excluir Item", "Salvar Item".
  void InserirEixo();
  void ExcluirEixo();
  void SalvarEixo();
  // The axle kind: typed (Enter) or through the button.
  void PesquisaTipoEixo(bool botao);

  qv::core::gui::TButtonEdit* edtCodEixo = nullptr;
  qv::core::gui::DbCheckBox* chkTracao = nullptr;

 private:
  void ExigeDoisEixos();
};

}  // namespace qv::frota
