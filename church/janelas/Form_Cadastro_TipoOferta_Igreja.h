#pragma once
// "Cadastro de Tipos de Ofertas": the kinds of gift a contribution line is booked under, each
// naming the chart entry, the cost centre and the receiving account its money goes to when a
// contribution is finalised. An offering type is saved only with all three.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

namespace qv::igreja {

class TForm_Cadastro_TipoOferta_Igreja : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_TipoOferta_Igreja(QWidget* parent = nullptr);
  ~TForm_Cadastro_TipoOferta_Igreja() override;

  // The chart-of-accounts search's choice: an entry fills the three chart fields, none clears them.
  void DefinePlanoContas(std::int64_t codigo, const std::string& codigoPlano, const std::string& descricao);
  // The "Plano de Contas" button.
  void PesquisaPlanoContas();
  // "Incluir Novo" beside a list: the class's register opened on a new row, the list read again and
  // the new row chosen in `campo`.
  void IncluiNaLista(const char* classe, qv::data::DataSet& lista, const char* campo);

  qv::data::DataSet cdsCentroCusto;
  qv::data::DataSet cdsConta;

 protected:
  void Inserindo() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;

 private:
  void ChecaFinanceiro();
};

}  // namespace qv::igreja
