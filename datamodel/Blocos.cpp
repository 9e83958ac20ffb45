// The mapping blocks' notation turned into the table's descriptors; the blocks build on it and the table
// gathers the blocks, so it stands below both.
#include "datamodel/Blocos.h"

#include "platform/text/Texto.h"

namespace qv::datamodel {

namespace {

// Both public factories end here, so their descriptors differ only in the range of Size they
// accept. The texts are copied into strings the descriptor owns, so the caller's views need not
// outlive the call.
TCampos Cria(std::string_view NomeClasse, std::string_view NomeCampo, std::string_view Descricao,
             std::string_view NomeBancoDados, TFieldType TipoCampo, std::string_view Tabela, int Size, bool requerido,
             bool key, TTipoEspecial FormatacaoEspecial, std::string_view CampoForenkey, std::string_view CampoLigacao,
             std::string_view TabelaLigacaoSecundario, std::string_view ForenkeyLigacaoSecundaria,
             std::string_view ColunaLigacaoSecundario, bool EForeignKey) {
  TCampos c;
  // Class and property names are later compared exactly, as in the search for "CODIGO" behind a
  // rule-named sequence; a stray blank left here would make that comparison fail.
  c.SetNomeClasse(std::string(qv::text::Apara(NomeClasse)));
  c.SetNomeCampo(std::string(qv::text::Apara(NomeCampo)));
  c.SetDescricao(std::string(qv::text::Apara(Descricao)));
  c.SetNomeBancoDados(std::string(qv::text::Apara(NomeBancoDados)));
  c.SetTabela(std::string(qv::text::Apara(Tabela)));
  c.SetCampoForenkey(std::string(qv::text::Apara(CampoForenkey)));
  c.SetCampoLigacao(std::string(qv::text::Apara(CampoLigacao)));
  c.SetTipoCampo(TipoCampo);
  c.Setrequerido(requerido);
  c.Setkey(key);
  c.SetSize(Size);
  c.SetFormatacaoEspecial(FormatacaoEspecial);
  c.SetEForeignKey(EForeignKey);
  c.SetTabelaLigacaoSecundario(std::string(TabelaLigacaoSecundario));
  c.SetForenkeyLigacaoSecundaria(std::string(ForenkeyLigacaoSecundaria));
  c.SetColunaLigacaoSecundario(std::string(ColunaLigacaoSecundario));
  return c;
}

}  // namespace

// Size is a single byte, which covers 0 to 255. A larger int would wrap on conversion, 300
// becoming 44, so longer fields must go through CriaCampoLongo.
TCampos CriaCampo(std::string_view NomeClasse, std::string_view NomeCampo, std::string_view Descricao,
                  std::string_view NomeBancoDados, TFieldType TipoCampo, std::string_view Tabela, std::uint8_t Size,
                  bool requerido, bool key, TTipoEspecial FormatacaoEspecial, std::string_view CampoForenkey,
                  std::string_view CampoLigacao, int, std::string_view TabelaLigacaoSecundario,
                  std::string_view ForenkeyLigacaoSecundaria, std::string_view ColunaLigacaoSecundario,
                  bool EForeignKey) {
  return Cria(NomeClasse, NomeCampo, Descricao, NomeBancoDados, TipoCampo, Tabela, Size, requerido, key,
              FormatacaoEspecial, CampoForenkey, CampoLigacao, TabelaLigacaoSecundario, ForenkeyLigacaoSecundaria,
              ColunaLigacaoSecundario, EForeignKey);
}

// Size stays an int all the way into the descriptor, so a column of 500 keeps its 500.
TCampos CriaCampoLongo(std::string_view NomeClasse, std::string_view NomeCampo, std::string_view Descricao,
                       std::string_view NomeBancoDados, TFieldType TipoCampo, std::string_view Tabela, int Size,
                       bool requerido, bool key, TTipoEspecial FormatacaoEspecial, std::string_view CampoForenkey,
                       std::string_view CampoLigacao, int, std::string_view TabelaLigacaoSecundario,
                       std::string_view ForenkeyLigacaoSecundaria, std::string_view ColunaLigacaoSecundario,
                       bool EForeignKey) {
  return Cria(NomeClasse, NomeCampo, Descricao, NomeBancoDados, TipoCampo, Tabela, Size, requerido, key,
              FormatacaoEspecial, CampoForenkey, CampoLigacao, TabelaLigacaoSecundario, ForenkeyLigacaoSecundaria,
              ColunaLigacaoSecundario, EForeignKey);
}

namespace blocos {

// Appends one descriptor per Def, in list order, after whatever t already holds. The order is kept
// by the class index, so a class's fields come back as its block lists them. An empty list adds
// nothing.
void Classe(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::initializer_list<Def> defs) {
  for (const Def& d : defs) {
    // For a joined display field this is the other table, while the class name stays that of the
    // block.
    const std::string_view tab = d.tabela.empty() ? tabela : d.tabela;
    // The flags are bits: a line made by Chave carries kChave | kReq = 3, which gives req and key
    // true and efk false.
    const bool req = d.flags & kReq, key = d.flags & kChave, efk = d.flags & kEForeignKey;
    // This test is what keeps the cast below exact: 255 still fits the byte, 256 takes the long
    // factory.
    if (d.size > 255)
      t.push_back(CriaCampoLongo(classe, d.prop, d.desc, d.col, d.tipo, tab, d.size, req, key, d.fmt, d.fk, d.lig, 0,
                                 d.tabSec, d.fkSec, d.colSec, efk));
    else
      t.push_back(CriaCampo(classe, d.prop, d.desc, d.col, d.tipo, tab, static_cast<std::uint8_t>(d.size), req, key,
                            d.fmt, d.fk, d.lig, 0, d.tabSec, d.fkSec, d.colSec, efk));
    // Secrecy and decimals are not factory parameters, so they are set on the descriptor just
    // appended. Each pass pushes exactly one, so back() is the one for d.
    t.back().SetSigiloso(d.flags & kSigilo);
    t.back().SetDecimais(d.casas);
  }
}

}  // namespace blocos

}  // namespace qv::datamodel
