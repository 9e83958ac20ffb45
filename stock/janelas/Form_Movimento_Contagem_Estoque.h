#pragma once
// TForm_Movimento_Contagem_Estoque: "Contagem de Estoque", physical counts of one stock location. Lines are
// entered by barcode, reference or code (a scanner types like a keyboard and Enter looks the product up;
// with "Salvar Quantidade Única" every scan counts one unit), the adjustments to the location's ledger are
// worked out on every save, and an open count can become the company's initial stock ("Gerar Estoque").

#include <cstdint>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class QLineEdit;

class QToolButton;
class QWidget;

namespace qv::estoque {

class TCabecalhoContagem;
class TPainelItensContagem;

class TForm_Movimento_Contagem_Estoque : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Contagem_Estoque(QWidget* parent = nullptr);
  ~TForm_Movimento_Contagem_Estoque() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  bool ValidaStatus() override;
  bool Excluir() override;
  void Incluir() override;
  void Gravar() override;
  void InsereItem() override;
  void CancelaEdicao() override;

  TPainelItensContagem* Painel() const { return painel_; }
  void PesquisaResponsavel(const QString& codigo);
  void GerarEstoque();
  // "Opções": the count selected in the search becomes a new NF-e on the NF-e window.
  void GerarNFeEntradaAjuste();
  void GerarNFeSaidaAjuste();
  void GerarNFeSaidaContagem();

  qv::data::DataSet cdsLocalEstoqueContagem;

 private:
  bool VerificaLimiteItens();
  void GerarNFe(int tipo);
  // The save's checks and the adjustments of the lines, before the insert or update.
  void PreparaGravacao();

  QDateEdit* filtroInicio_ = nullptr;
  QDateEdit* filtroFim_ = nullptr;
  QCheckBox* chkFiltrarData_ = nullptr;
  QCheckBox* chkFiltrarCodigo_ = nullptr;
  QCheckBox* chkFiltrarDescricao_ = nullptr;
  QLineEdit* edtFiltroCodigo_ = nullptr;
  QLineEdit* edtFiltroDescricao_ = nullptr;
  QComboBox* cmbFiltrarStatus_ = nullptr;

  TCabecalhoContagem* cabecalho_ = nullptr;

  TPainelItensContagem* painel_ = nullptr;
};

}  // namespace qv::estoque
