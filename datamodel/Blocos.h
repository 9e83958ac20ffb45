#pragma once
// The notation of the mapping blocks: one block per domain class, one line per property, in the
// class's property order. The first line is the key; a line with a `tabela` of its own is a
// display field read through a join.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "datamodel/Mapeamento.h"

namespace qv::datamodel::blocos {

using qv::core::TTipoEspecial;
using enum qv::core::TTipoEspecial;
using enum qv::data::TFieldType;

// kSigilo: the column holds a secret (password, hash, token, certificate password, a configuration
// section holding one); statements that name it are never logged and go flagged `sigilo`.
enum Flag : unsigned { kReq = 1, kChave = 2, kEForeignKey = 4, kSigilo = 8 };

struct Def {
  std::string_view prop;
  std::string_view desc;
  std::string_view col;
  TFieldType tipo = ftString;
  int size = 0;
  unsigned flags = 0;
  TTipoEspecial fmt = teNaoDefinido;
  std::string_view tabela{};  // empty: the class's own table
  std::string_view fk{};      // own column that links to the joined table
  std::string_view lig{};     // column of the joined table
  std::string_view tabSec{};
  std::string_view fkSec{};
  std::string_view colSec{};
  int casas = 0;  // decimals of a money value past the cent (a unit price); 0: two
};

inline Def Chave(std::string_view prop, std::string_view desc, std::string_view col) {
  return {prop, desc, col, ftInteger, 0, kChave | kReq};
}
// A key the database numbers when the row comes without one.
inline Def ChaveDoBanco(std::string_view col) { return {"CODIGO", "Código", col, ftInteger, 0, kChave}; }
inline Def Int(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftInteger, 0, flags};
}
// A code of the NBS (its nine digits), which every box shows as the table writes it.
inline Def Nbs(std::string_view prop, std::string_view desc, std::string_view col) {
  return {prop, desc, col, ftInteger, 0, 0, teNbs};
}
inline Def Txt(std::string_view prop, std::string_view desc, std::string_view col, int size, unsigned flags = 0,
               TTipoEspecial fmt = teNaoDefinido) {
  return {prop, desc, col, ftString, size, flags, fmt};
}
inline Def SimNao(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftString, 1, flags, teSimNao};
}
inline Def Memo(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftMemo, 0, flags};
}
// Money and quantities: stored as numeric on the server.
inline Def Num(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0,
               TTipoEspecial fmt = teNaoDefinido) {
  return {prop, desc, col, ftFloat, 0, flags, fmt};
}
// Money: a fixed-point amount on the client, numeric on the server; never a binary float.
inline Def Dinheiro(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftCurrency, 0, flags, teDinheiro};
}
inline Def Data(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftDate, 0, flags};
}
inline Def DataHora(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftDateTime, 0, flags};
}
// Money that keeps more than the cent, as a unit price or cost does: shown and typed with `casas`
// decimals in every window, grid and read-only box.
inline Def Casas(Def d, int casas) {
  d.fmt = teDinheiro;
  d.casas = casas;
  return d;
}
// A display field of `tabela`, joined on tabela.lig = own.fk.
inline Def Ligado(Def d, std::string_view tabela, std::string_view fk, std::string_view lig) {
  d.tabela = tabela;
  d.fk = fk;
  d.lig = lig;
  return d;
}
// A display field two joins away: tabela.lig = own.fk, then tabSec.colSec = tabela.fkSec.
inline Def Ligado2(Def d, std::string_view tabela, std::string_view fk, std::string_view lig, std::string_view tabSec,
                   std::string_view fkSec, std::string_view colSec) {
  d = Ligado(d, tabela, fk, lig);
  d.tabSec = tabSec;
  d.fkSec = fkSec;
  d.colSec = colSec;
  return d;
}

void Classe(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::initializer_list<Def> defs);

// The blocks, by area.
void MapeiaSistema(std::vector<TCampos>& t);
void MapeiaCadastros(std::vector<TCampos>& t);
void MapeiaPessoas(std::vector<TCampos>& t);
void MapeiaAuxiliares(std::vector<TCampos>& t);
void MapeiaConsultas(std::vector<TCampos>& t);
void MapeiaFinanceiro(std::vector<TCampos>& t);
void MapeiaNFe(std::vector<TCampos>& t);
void MapeiaProdutos(std::vector<TCampos>& t);
void MapeiaEstoque(std::vector<TCampos>& t);
void MapeiaPedidos(std::vector<TCampos>& t);
void MapeiaOrcamentos(std::vector<TCampos>& t);
void MapeiaPerdasDevolucoes(std::vector<TCampos>& t);
void MapeiaCompras(std::vector<TCampos>& t);
void MapeiaFrota(std::vector<TCampos>& t);
void MapeiaEcommerce(std::vector<TCampos>& t);
void MapeiaCTe(std::vector<TCampos>& t);
void MapeiaMDFe(std::vector<TCampos>& t);
void MapeiaArquivosFiscais(std::vector<TCampos>& t);

}  // namespace qv::datamodel::blocos
