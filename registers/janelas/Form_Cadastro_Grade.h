#pragma once
// "Cadastro Grade": a grid (a kind of variation such as size or colour) with its allowed values,
// typed one after another in the values panel and saved with the grid.

#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

class QPushButton;

namespace qv::registers {

class TForm_Cadastro_Grade : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Grade(QWidget* parent = nullptr);

  bool Pesquisar() override;
  void Novo() override;
  void Incluir() override;
  void Gravar() override;
  void mudaStatusBotoesItens(bool editandoItem) override;
  void cxPageControl1Change() override;
  // The values panel's "Gravar": a value needs its description and sigla; after a new value the
  // panel stays open on the next one.
  void GravarValor();

  QPushButton* btnAdicionar = nullptr;
  QPushButton* btnAlterar = nullptr;
  QPushButton* btnExcluir = nullptr;
  QPushButton* btnGravarValor = nullptr;
  QPushButton* btnCancelarValor = nullptr;

 private:
  void ExigeValores();
};

}  // namespace qv::registers
