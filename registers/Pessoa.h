#pragma once
// The person register's records: the person `TPessoa` with its searches and the operations that
// rebuild its detail records from the register window's datasets, the client record with its
// payment terms, the address, the employee record (its password kept only as a salted hash) and
// the tag. Identity and the other role records are the base class over their own mapping.

#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::registers {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;

class TPessoa : public TClasseBase {
 public:
  TPessoa();

  // While true every select of the object returns active persons only.
  bool FiltroAtivo = true;
  // The client records as they were read, each holding its payment terms as its old items.
  TListaObjetos ItensOldCliente;

  void AntesDePesquisar() override;

  // One object of class `objetoitem` per row of `cds`, appended to Itens; the person's key goes
  // into each item's CODPESSOA once the person has one.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // The client records of `cds` with their payment terms (the first list of `prazos`); the client
  // records of ItensOldCliente become old items.
  void preencheItensCliente(std::string_view objetoitem, qv::data::DataSet& cds,
                            const std::vector<TListaObjetos>& prazos);
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
  void preencheItensOldCliente(qv::data::DataSet& cds, const std::vector<TListaObjetos>& prazos);
};

class TCliente : public TClasseBase {
 public:
  TCliente();
  // Takes the terms of the old client records as its old items and `prazos` as its items; a client
  // without a key takes one from its sequence first, so every new term carries it in CODCLIENTE.
  void preencheItens(std::string_view objetoitem, TClasseBase& objetopai, const TListaObjetos& clientesOld,
                     const TListaObjetos& prazos);
};

class TPessoaEndereco : public TClasseBase {
 public:
  TPessoaEndereco();
  // "LOGRADOURO,MUNICIPIO,NUMERO,BAIRRO,CEP,COMPLEMENTOENDERECO" with no blanks added.
  std::string EnderecoFormatado() const;
};

// The employee's password is written as a salted hash and never read back: a read leaves SENHA
// empty, and an empty SENHA on update keeps the stored one.
class TFuncionario : public TClasseBase {
 public:
  TFuncionario();
  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDeAtualizar() override;

 private:
  void CifraSenha();
};

// The registers whose rows a network shares through their own CODREDE column (tags, brands,
// manufacturers): it is stamped on insert and every search is limited to the logged network.
class TClasseDaRede : public TClasseBase {
 public:
  using TClasseBase::TClasseBase;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
};

class TTags : public TClasseDaRede {
 public:
  TTags();
};

// One object of the registered class `classe` per row of `cds`, filled from the row; the
// dataset's position is kept.
TListaObjetos ObjetosDasLinhas(std::string_view classe, qv::data::DataSet& cds, bool comOld = false);

}  // namespace qv::registers
