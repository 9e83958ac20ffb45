#pragma once
// TForm_Movimento_Pre_Contagem: "Pré Contagem de Estoque", shares of one location's count entered with the
// count item panel or filled at once with every product's stock ("Cont. Total Estoque"); open pre-counts
// of one location marked in the list are summed into counts ("Gerar Contagem") or into a new pre-count
// ("Converter Contagens").

#include <cstdint>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace qv::estoque {

class TCabecalhoContagem;
class TPainelItensContagem;

class TForm_Movimento_Pre_Contagem : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Pre_Contagem(QWidget* parent = nullptr);
  ~TForm_Movimento_Pre_Contagem() override;

  bool Pesquisar() override;
  void Inserindo() override;
  void Editando() override;
  bool ValidaStatus() override;
  bool Excluir() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;

  // The mark of the current row (open pre-counts of one location only).
  void MarcaLinha();
  void MarcarTodos(bool marcar);
  // "Gerar Contagem" (false) or "Converter Contagens" (true) over the marked rows.
  void Converte(bool novaPreContagem);
  void ContagemTotalEstoque();
  void PesquisaResponsavel(const QString& codigo);
  TPainelItensContagem* Painel() const { return painel_; }

  qv::data::DataSet cdsLocalEstoqueContagem;

 private:
  void PreparaGravacao();
  void AtualizaLocal();

  std::int64_t localMarcado_ = 0;
  int marcados_ = 0;
  QDateEdit* filtroInicio_ = nullptr;
  QDateEdit* filtroFim_ = nullptr;
  QCheckBox* chkFiltrarData_ = nullptr;
  QComboBox* cmbFiltrarStatus_ = nullptr;
  TCabecalhoContagem* cabecalho_ = nullptr;
  TPainelItensContagem* painel_ = nullptr;
};

}  // namespace qv::estoque
