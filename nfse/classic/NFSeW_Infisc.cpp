/*
 * Writes one note for the Infisc system in either of two layout versions. GerarXml picks the
 * version; both start with GerarAbertura, which writes identification, provider and taker from the
 * row tables it is handed and leaves the two outer elements open for the version's own method to
 * close. The items come next and must precede the totals, because the item methods add up the ISS
 * base and value in two members that EscreverIss later prints. Helpers ahead of the tables fill
 * what a new note lacks, such as its key or an item list.
 */
#include "nfse/classic/NFSeW_Infisc.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/common/pnfsConversao.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;
namespace pc = pnfsConversao;

// Gives the name with its state, as in "Caxias do Sul/RS". A code that does not read as a number
// is looked up as zero.
std::string NomeEUf(std::string_view codigo) { return pc::CodigoIBGEToNomeUF(leitura::InteiroOuZero(codigo)); }

// The municipality's name without its state.
std::string Nome(std::string_view codigo) {
  // "Caxias do Sul/RS" becomes "Caxias do Sul". When the lookup returns no slash the result is
  // empty, not the text as it came.
  const std::string t = NomeEUf(codigo);
  const std::size_t barra = t.find('/');
  return barra == std::string::npos ? std::string() : t.substr(0, barra);
}

// Characters 31 to 39 of the key, or what of them there is.
std::string NumeroDaChave(const std::string& chave) { return chave.size() > 30 ? chave.substr(30, 9) : ""; }

// Unlike a plain fill, a text that is too long keeps its end: at width 3, "7" gives "007" and
// "12345" gives "345".
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), '0') + s;
}

// The note's key (refNF): the one it was given, else composed as the layout's key is (chave: the state's
// code, "-1" where unknown; the issuer's CNPJ; the model; the series; the number; the note's code, zero for
// a note the service has not coded yet), so that a new note's batch carries its key and code.
std::string ChaveDaNota(const TNFSe& n) {
  // A key already on the note is returned untouched; the rest of the method is for notes without
  // one.
  if (!n.ChaveNFSe.empty()) return n.ChaveNFSe;
  // The provider's municipality is used if it has the seven digits of an IBGE code, else the
  // service's. The first two digits are the state's, and "-1" is two characters too, so the width
  // holds either way.
  std::string municipio = SoDigitos(n.PrestadorServico.Endereco.CodigoMunicipio);
  if (municipio.size() != 7) municipio = SoDigitos(n.Servico.CodigoMunicipio);
  const std::string uf = municipio.size() == 7 ? municipio.substr(0, 2) : "-1";
  // The widths are 2, 14, 2, 3, 9 and 9, which make the 39 characters of refNF. The first five
  // pieces take 30, so NumeroDaChave finds the nine zeros of the code from character 31 on. This
  // rests on a model of two characters.
  return uf + ZerosAEsquerda(SoDigitos(n.Prestador.Cnpj), 14) + n.ModeloNFSe.substr(0, 2) +
         ZerosAEsquerda(qv::text::Maiusculas(n.SeriePrestacao), 3) + ZerosAEsquerda(SoDigitos(n.Numero), 9) +
         std::string(9, '0');
}

// A country code of Brazil where the address has none (the layout's addresses are Brazilian ones).
int PaisOuBrasil(int codigo) { return codigo != 0 ? codigo : 1058; }

// The note's items; a note that lists none is one item of its whole service, as the layout requires at
// least one (det).
std::vector<TItemServicoCollectionItem> ItensDaNota(const TNFSe& n) {
  // Works on a copy, so the item made up below never gets into the note itself.
  std::vector<TItemServicoCollectionItem> itens;
  for (int k = 0; k < n.Servico.ItemServico.Count(); ++k) itens.push_back(n.Servico.ItemServico.Items(k));
  if (itens.empty()) {
    const TValores& v = n.Servico.Valores;
    TItemServicoCollectionItem& i = itens.emplace_back();
    i.Descricao = n.Servico.Discriminacao;
    i.CodLCServ = SoDigitos(n.Servico.ItemListaServico);
    i.Quantidade = Currency::FromDouble(1);
    i.ValorUnitario = v.ValorServicos;
    i.ValorServicos = v.ValorServicos;
    // A note without a base is taxed on its full service value: base 0 and services 500.00 give a
    // base of 500.00.
    i.BaseCalculo = v.BaseCalculo > Currency() ? v.BaseCalculo : v.ValorServicos;
    i.Aliquota = v.Aliquota;
    i.ValorIss = v.ValorIss;
  }
  return itens;
}

// "2" for the small-company regime, "3" for real or presumed profit, and "1" for all the rest, an
// unset regime included.
std::string RegimeTributario(TnfseRegimeEspecialTributacao r) {
  if (r == retMicroempresarioEmpresaPP) return "2";
  if (r == retLucroReal || r == retLucroPresumido) return "3";
  return "1";
}

// Eleven characters mean a CPF; any other length, zero included, is written as CNPJ. The two
// conditions are opposites, so exactly one element appears. The text is measured as it stands,
// which presumes bare digits.
std::int16_t SeCpf(const T&, const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj.size() == 11 ? 1 : -1; }
std::int16_t SeCnpj(const T&, const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj.size() == 11 ? -1 : 1; }

// Each makes a captureless lambda that a constant table can hold. PREST and TOM save repeating the
// path to the provider's and the taker's data, and all three end with the last table that uses
// them.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define PREST(campo) V(n.PrestadorServico.campo)
#define TOM(campo) V(n.Tomador.campo)

// Identification for version 1.00. cNFS-e is cut from the same key that refNF writes in full, so
// the two agree. natOp and cMunFG exist in this version alone, and anulada is fixed at "N".
const LinhaCampo kIdV100[] = {
    {tcStr, "", "cNFS-e", 1, 9, 1, V(NumeroDaChave(ChaveDaNota(n))), ""},
    {tcStr, "", "natOp", 1, 50, 1, V(pc::NaturezaOperacaoToStr(n.NaturezaOperacao)), ""},
    {tcStr, "", "mod", 1, 2, 1, V(n.ModeloNFSe), ""},
    {tcStr, "", "serie", 1, 3, 1, V(n.SeriePrestacao), ""},
    {tcStr, "", "nNFS-e", 1, 9, 1, V(n.Numero), ""},
    {tcStr, "", "dEmi", 1, 10, 1, V(dfe::FormatDateTime("yyyy-mm-dd", n.DataEmissao)), ""},
    {tcStr, "", "hEmi", 1, 10, 1, V(dfe::FormatDateTime("hh:nn", n.DataEmissao)), ""},
    {tcStr, "", "tpNF", 1, 1, 1, V(std::string("1")), ""},
    {tcStr, "", "cMunFG", 1, 7, 1, V(n.Servico.CodigoMunicipio), ""},
    {tcStr, "", "refNF", 1, 39, 1, V(ChaveDaNota(n)), ""},
    {tcStr, "", "tpEmis", 1, 1, 1, V(pc::TipoEmissaoToStr(n.TipoEmissao)), ""},
    {tcStr, "", "anulada", 1, 1, 1, V(std::string("N")), ""},
};

// Municipality 4308607 writes neither the environment, the form nor the global contract.
std::int16_t ForaDe4308607(const T&, const TNFSe& n) {
  // Compared as text with the provider's municipality, not the taker's or the service's. An answer
  // of -1 leaves the row out.
  return n.PrestadorServico.Endereco.CodigoMunicipio == "4308607" ? -1 : 1;
}

// Identification for version 1.1. Here the cancelled flag comes from the note, and the last three
// rows depend on the municipality.
const LinhaCampo kIdV110[] = {
    {tcStr, "", "cNFS-e", 1, 9, 1, V(NumeroDaChave(ChaveDaNota(n))), ""},
    {tcStr, "", "mod", 1, 2, 1, V(n.ModeloNFSe), ""},
    {tcStr, "", "serie", 1, 3, 1, V(n.SeriePrestacao), ""},
    {tcStr, "", "nNFS-e", 1, 9, 1, V(n.Numero), ""},
    {tcStr, "", "dEmi", 1, 10, 1, V(dfe::FormatDateTime("yyyy-mm-dd", n.DataEmissao)), ""},
    {tcStr, "", "hEmi", 1, 10, 1, V(dfe::FormatDateTime("hh:nn", n.DataEmissao)), ""},
    {tcStr, "", "tpNF", 1, 1, 1, V(std::string("1")), ""},
    {tcStr, "", "refNF", 1, 39, 1, V(ChaveDaNota(n)), ""},
    {tcStr, "", "tpEmis", 1, 1, 1, V(pc::TipoEmissaoToStr(n.TipoEmissao)), ""},
    {tcStr, "", "cancelada", 1, 1, 1, V(pc::SimNaoInFiscToStr(n.Cancelada)), ""},
    {tcStr, "", "canhoto", 1, 1, 1, V(pc::CanhotoToStr(n.Canhoto)), ""},
    {tcStr, "", "ambienteEmi", 1, 1, 1, V(pc::SimNaoToStr(n.Producao)), "", ForaDe4308607},
    {tcStr, "", "formaEmi", 1, 1, 1, V(std::string("2")), "", ForaDe4308607},
    {tcStr, "", "empreitadaGlobal", 1, 1, 1, V(pc::EmpreitadaGlobalToStr(n.EmpreitadaGlobal)), "", ForaDe4308607},
};

// The issuer is spread over three tables because the "end" group has to open and close between
// them: these rows, the address, then the closing rows.
const LinhaCampo kEmitV100[] = {
    {tcStr, "", "CNPJ", 1, 14, 1, V(n.Prestador.Cnpj), ""},
    {tcStr, "", "xNome", 1, 100, 1, PREST(RazaoSocial), ""},
    {tcStr, "", "xFant", 1, 60, 1, PREST(NomeFantasia), ""},
    {tcStr, "", "IM", 1, 15, 1, V(n.Prestador.InscricaoMunicipal), ""},
};

// The town goes without its state, which has a row of its own. A country code of zero is written
// as Brazil's.
const LinhaCampo kEndEmitV100[] = {
    {tcStr, "", "xLgr", 1, 100, 1, PREST(Endereco.Endereco), ""},
    {tcStr, "", "nro", 1, 15, 1, PREST(Endereco.Numero), ""},
    {tcStr, "", "xCpl", 1, 100, 1, PREST(Endereco.Complemento), ""},
    {tcStr, "", "xBairro", 1, 100, 1, PREST(Endereco.Bairro), ""},
    {tcStr, "", "cMun", 1, 7, 1, PREST(Endereco.CodigoMunicipio), ""},
    {tcStr, "", "xMun", 1, 60, 1, V(Nome(n.PrestadorServico.Endereco.CodigoMunicipio)), ""},
    {tcStr, "", "UF", 1, 2, 1, PREST(Endereco.UF), ""},
    {tcStr, "", "CEP", 1, 8, 1, PREST(Endereco.CEP), ""},
    {tcInt, "", "cPais", 1, 100, 1, V(PaisOuBrasil(n.PrestadorServico.Endereco.CodigoPais)), ""},
    {tcStr, "", "xPais", 1, 100, 1, PREST(Endereco.xPais), ""},
};

// The telephone follows the address, in both versions.
const LinhaCampo kEmitFimV100[] = {
    {tcStr, "", "fone", 1, 100, 1, PREST(Contato.Telefone), ""},
    {tcStr, "", "regimeTrib", 1, 1, 1, V(RegimeTributario(n.RegimeEspecialTributacao)), ""},
};

// Version 1.1 calls the group "prest" and adds the e-mail ahead of the address; otherwise these
// are the rows of kEmitV100.
const LinhaCampo kPrestV110[] = {
    {tcStr, "", "CNPJ", 1, 14, 1, V(n.Prestador.Cnpj), ""},
    {tcStr, "", "xNome", 1, 100, 1, PREST(RazaoSocial), ""},
    {tcStr, "", "xFant", 1, 60, 1, PREST(NomeFantasia), ""},
    {tcStr, "", "IM", 1, 15, 1, V(n.Prestador.InscricaoMunicipal), ""},
    {tcStr, "", "xEmail", 1, 50, 1, PREST(Contato.Email), ""},
};

// No complement in this version; the telephone follows the address.
const LinhaCampo kEndPrestV110[] = {
    {tcStr, "", "xLgr", 1, 100, 1, PREST(Endereco.Endereco), ""},
    {tcStr, "", "nro", 1, 15, 1, PREST(Endereco.Numero), ""},
    {tcStr, "", "xBairro", 1, 100, 1, PREST(Endereco.Bairro), ""},
    {tcStr, "", "cMun", 1, 7, 1, PREST(Endereco.CodigoMunicipio), ""},
    {tcStr, "", "xMun", 1, 60, 1, V(Nome(n.PrestadorServico.Endereco.CodigoMunicipio)), ""},
    {tcStr, "", "UF", 1, 2, 1, PREST(Endereco.UF), ""},
    {tcStr, "", "CEP", 1, 8, 1, PREST(Endereco.CEP), ""},
    {tcInt, "", "cPais", 1, 100, 1, V(PaisOuBrasil(n.PrestadorServico.Endereco.CodigoPais)), ""},
    {tcStr, "", "xPais", 1, 100, 1, PREST(Endereco.xPais), ""},
};

// The state registration goes between the telephone and the tax regime, and exists for the
// provider in this version alone.
const LinhaCampo kPrestFimV110[] = {
    {tcStr, "", "fone", 1, 100, 1, PREST(Contato.Telefone), ""},
    {tcStr, "", "IE", 1, 15, 1, V(n.Prestador.InscricaoEstadual), ""},
    {tcStr, "", "regimeTrib", 1, 1, 1, V(RegimeTributario(n.RegimeEspecialTributacao)), ""},
};

// Shared by both versions. CPF and CNPJ read the same field, and the conditions choose the tag.
const LinhaCampo kDocumentoTomador[] = {
    {tcStr, "", "CPF", 1, 11, 1, TOM(IdentificacaoTomador.CpfCnpj), "", SeCpf},
    {tcStr, "", "CNPJ", 1, 14, 1, TOM(IdentificacaoTomador.CpfCnpj), "", SeCnpj},
    {tcStr, "", "xNome", 1, 100, 1, TOM(RazaoSocial), ""},
};

// In this version the taker's town is written with its state, as in "Caxias do Sul/RS", while
// kEnderTomadorV110 writes the bare name.
const LinhaCampo kEnderTomadorV100[] = {
    {tcStr, "", "xLgr", 1, 100, 1, TOM(Endereco.Endereco), ""},
    {tcStr, "", "nro", 1, 15, 1, TOM(Endereco.Numero), ""},
    {tcStr, "", "xCpl", 1, 100, 1, TOM(Endereco.Complemento), ""},
    {tcStr, "", "xBairro", 1, 100, 1, TOM(Endereco.Bairro), ""},
    {tcStr, "", "cMun", 1, 7, 1, TOM(Endereco.CodigoMunicipio), ""},
    {tcStr, "", "xMun", 1, 60, 1, V(NomeEUf(n.Tomador.Endereco.CodigoMunicipio)), ""},
    {tcStr, "", "UF", 1, 2, 1, TOM(Endereco.UF), ""},
    {tcStr, "", "CEP", 1, 8, 1, TOM(Endereco.CEP), ""},
    {tcStr, "", "cPais", 1, 4, 1, V(std::string("1058")), ""},
    {tcStr, "", "xPais", 1, 100, 1, V(std::string("Brasil")), ""},
};

// Campo Bom writes its own place with a hyphen.
std::string Praca(int municipio) {
  return municipio == 4303905 ? "Campo Bom-RS" : pc::CodigoIBGEToNomeUF(municipio);
}

// Praca names the place of incidence and is left out when the note has none, that is, when the
// code is zero.
const LinhaCampo kTomadorFimV100[] = {
    {tcStr, "", "xEmail", 1, 100, 1, TOM(Contato.Email), ""},
    {tcStr, "", "IM", 1, 15, 1, TOM(IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "fone", 1, 100, 0, TOM(Contato.Telefone), ""},
    {tcStr, "", "Praca", 1, 60, 1, V(Praca(n.Servico.MunicipioIncidencia)), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return n.Servico.MunicipioIncidencia != 0 ? 1 : -1; }},
};

const LinhaCampo kEnderTomadorV110[] = {
    {tcStr, "", "xLgr", 1, 100, 1, TOM(Endereco.Endereco), ""},
    {tcStr, "", "nro", 1, 15, 1, TOM(Endereco.Numero), ""},
    {tcStr, "", "xCpl", 1, 100, 1, TOM(Endereco.Complemento), ""},
    {tcStr, "", "xBairro", 1, 100, 1, TOM(Endereco.Bairro), ""},
    {tcStr, "", "cMun", 1, 7, 1, TOM(Endereco.CodigoMunicipio), ""},
    {tcStr, "", "xMun", 1, 60, 1, V(Nome(n.Tomador.Endereco.CodigoMunicipio)), ""},
    {tcStr, "", "UF", 1, 2, 1, TOM(Endereco.UF), ""},
    {tcStr, "", "CEP", 1, 8, 1, TOM(Endereco.CEP), ""},
    // The taker's address is a Brazilian one (the schema fixes its country).
    {tcStr, "", "cPais", 1, 4, 1, V(std::string("1058")), ""},
    {tcStr, "", "xPais", 1, 100, 1, V(std::string("Brasil")), ""},
};

// Differs from version 1.00 in more than the added state registration: the e-mail is optional here
// and there is no Praca.
const LinhaCampo kTomadorFimV110[] = {
    {tcStr, "", "xEmail", 1, 100, 0, TOM(Contato.Email), ""},
    {tcStr, "", "IE", 1, 15, 1, TOM(IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "", "IM", 1, 15, 1, TOM(IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "fone", 1, 100, 0, TOM(Contato.Telefone), ""},
};

#define OBRA(campo) V(n.ConstrucaoCivil.campo)
// Written for a global contract. The address rows are required, while the four registration
// numbers at the end are optional.
const LinhaCampo kObra[] = {
    {tcStr, "", "xLogObra", 1, 100, 1, OBRA(LogradouroObra), ""},
    {tcStr, "", "xComplObra", 1, 100, 1, OBRA(ComplementoObra), ""},
    {tcStr, "", "vNumeroObra", 1, 6, 1, OBRA(NumeroObra), ""},
    {tcStr, "", "xBairroObra", 1, 100, 1, OBRA(BairroObra), ""},
    {tcStr, "", "xCepObra", 1, 8, 1, OBRA(CEPObra), ""},
    {tcStr, "", "cCidadeObra", 1, 7, 1, OBRA(CodigoMunicipioObra), ""},
    {tcStr, "", "xCidadeObra", 1, 60, 1, V(Nome(n.ConstrucaoCivil.CodigoMunicipioObra)), ""},
    {tcStr, "", "xUfObra", 1, 2, 1, OBRA(UFObra), ""},
    {tcInt, "", "cPaisObra", 1, 100, 1, OBRA(CodigoPaisObra), ""},
    {tcStr, "", "xPaisObra", 1, 100, 1, OBRA(xPaisObra), ""},
    {tcStr, "", "numeroArt", 1, 12, 0, OBRA(Art), ""},
    {tcStr, "", "numeroCei", 1, 12, 0, OBRA(nCei), ""},
    {tcStr, "", "numeroProj", 1, 15, 0, OBRA(nProj), ""},
    {tcStr, "", "numeroMatri", 1, 15, 0, OBRA(nMatri), ""},
};
#undef OBRA

#define TRANS(campo) V(n.Transportadora.campo)
// Written when the note gives a carrier's document. The rows are all required, so the carrier's
// data should be filled as a whole.
const LinhaCampo kTransportadora[] = {
    {tcStr, "", "xNomeTrans", 1, 100, 1, TRANS(xNomeTrans), ""},
    {tcStr, "", "xCpfCnpjTrans", 1, 14, 1, TRANS(xCpfCnpjTrans), ""},
    {tcStr, "", "xInscEstTrans", 1, 15, 1, TRANS(xInscEstTrans), ""},
    {tcStr, "", "xPlacaTrans", 1, 7, 1, TRANS(xPlacaTrans), ""},
    {tcStr, "", "xEndTrans", 1, 100, 1, TRANS(xEndTrans), ""},
    {tcInt, "", "cMunTrans", 1, 7, 1, TRANS(cMunTrans), ""},
    {tcStr, "", "xMunTrans", 1, 60, 1, TRANS(xMunTrans), ""},
    {tcStr, "", "xUfTrans", 1, 2, 1, TRANS(xUFTrans), ""},
    {tcInt, "", "cPaisTrans", 1, 4, 1, TRANS(cPaisTrans), ""},
    {tcStr, "", "xPaisTrans", 1, 100, 1, TRANS(xPaisTrans), ""},
    {tcInt, "", "vTipoFreteTrans", 1, 1, 1, V(pc::FreteToStr(n.Transportadora.vTipoFreteTrans)), ""},
};
#undef TRANS

#undef TOM
#undef PREST
#undef V

// A withholding the layout names in a text element before its value; both only when there is one.
struct RetencaoNomeada {
  // The wording that goes into the text element ahead of the amount.
  const char* texto;
  const char* tagTexto;
  const char* tagValor;
  // Two pointers to members let one row serve both places: this one picks the amount from the
  // note's totals, the next one picks it from an item.
  Currency TValores::*totalNota;
  Currency TItemServicoCollectionItem::*doItem;
};

// Holds the withholdings that items and total write alike, in the order of the layout. The loops
// follow this order.
constexpr RetencaoNomeada kRetencoesDoItemV100[] = {
    {"Retenção IRRF", "xRetIRF", "vRetIRF", &TValores::ValorIr, &TItemServicoCollectionItem::ValorIr},
    {"Retenção PIS", "xRetLei10833-PIS-PASEP", "vRetLei10833-PIS-PASEP", &TValores::ValorPis,
     &TItemServicoCollectionItem::ValorPis},
    {"Retenção COFINS", "xRetLei10833-COFINS", "vRetLei10833-COFINS", &TValores::ValorCofins,
     &TItemServicoCollectionItem::ValorCofins},
    {"Retenção CSLL", "xRetLei10833-CSLL", "vRetLei10833-CSLL", &TValores::ValorCsll,
     &TItemServicoCollectionItem::ValorCsll},
};
// Kept apart because its place and form differ: an item writes the INSS before the others and
// without the text, the total writes it after them and with it.
constexpr RetencaoNomeada kRetencaoInssV100 = {"Retenção INSS", "xRetINSS", "vRetINSS", &TValores::ValorInss,
                                               &TItemServicoCollectionItem::ValorInss};

// Zero or a negative amount writes neither element, so a text never stands without its value.
void EscreverRetencao(dfe::TGerador& g, const RetencaoNomeada& r, Currency valor) {
  if (valor <= Currency()) return;
  g.wCampo(tcStr, "", r.tagTexto, 1, 2, 1, r.texto, "");
  g.wCampo(tcDe2, "", r.tagValor, 1, 15, 1, valor, "");
}

// Base, rate and value of one federal withholding of an item of version 1.1.
struct RetencaoV110 {
  // The three tags are matched by the three pointers below, in the order in which they are
  // written.
  const char* tagBase;
  const char* tagAliquota;
  const char* tagValor;
  Currency TItemServicoCollectionItem::*base;
  Currency TItemServicoCollectionItem::*aliquota;
  Currency TItemServicoCollectionItem::*valor;
};
using I = TItemServicoCollectionItem;
// The INSS must remain the first row: GerarItensV110 writes vRed right after row zero.
constexpr RetencaoV110 kRetencoesV110[] = {
    {"vBCINSS", "pRetINSS", "vRetINSS", &I::vBCINSS, &I::pRetINSS, &I::ValorInss},
    {"vBCRetIR", "pRetIR", "vRetIR", &I::vBCRetIR, &I::pRetIR, &I::ValorIr},
    {"vBCCOFINS", "pRetCOFINS", "vRetCOFINS", &I::vBCCOFINS, &I::pRetCOFINS, &I::ValorCofins},
    {"vBCCSLL", "pRetCSLL", "vRetCSLL", &I::vBCCSLL, &I::pRetCSLL, &I::ValorCsll},
    {"vBCPISPASEP", "pRetPISPASEP", "vRetPISPASEP", &I::vBCPISPASEP, &I::pRetPISPASEP, &I::ValorPis},
};

// `n` characters of UTF-8 text from character `inicio` (a character is a code point, as the note's text
// is counted where it is typed).
std::string Trecho(std::string_view s, std::size_t inicio, std::size_t n) {
  // `i` walks bytes, `contados` counts characters and `a` remembers the byte where the piece
  // starts. From "ação", start 1 and length 2 give bytes 1 to 4, which are "çã"; a plain substr
  // could split a letter in half.
  std::size_t i = 0, contados = 0, a = std::string_view::npos;
  for (; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character already counted, so they neither start nor
    // end a piece.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (contados == inicio) a = i;
    if (contados == inicio + n) break;
    ++contados;
  }
  // If the text ends before the start is reached, `a` was never set and the piece is empty. If it
  // ends within the piece, what there is comes back.
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, i - a));
}

// Counts as Trecho does, by skipping continuation bytes. The two must agree, as GerarV110 uses
// this count to decide how many pieces to cut.
std::size_t Caracteres(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Tells whether the "Ret" group is needed by adding up the five federal withholdings. Withheld ISS
// is not among them; EscreverIss deals with that.
bool TemRetencao(const TValores& v) {
  return v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > Currency();
}

}  // namespace

// Clears the generator, sets the Id and writes the layout that the configured version asks for.
bool TNFSeW_Infisc::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  // The Id comes from the note's own number, not from the RPS number.
  NFSe->InfID.ID = NFSe->Numero;
  // Version 1.00 is the one tested for; any other setting writes the 1.1 layout.
  if (VersaoNFSe == ve100) GerarV100();
  else GerarV110();
  return ConcluirDocumento();
}

// Both groups are optional and hang on different signs: the global contract code "1" for the
// construction site, a filled CPF or CNPJ for the carrier.
void TNFSeW_Infisc::GerarObraETransporte() {
  const TNFSe& n = *NFSe;
  const ProvedorTracos& t = TracosDoProvedor();
  if (pc::EmpreitadaGlobalToStr(n.EmpreitadaGlobal) == "1") {
    Gerador.wGrupo("dadosDaObra");
    EscreverLinhas(Gerador, kObra, n, t);
    Gerador.wGrupo("/dadosDaObra");
  }
  if (!n.Transportadora.xCpfCnpjTrans.empty()) {
    Gerador.wGrupo("transportadora");
    EscreverLinhas(Gerador, kTransportadora, n, t);
    Gerador.wGrupo("/transportadora");
  }
}

// Writes all that comes before the items. "NFS-e" and "infNFSe" are opened here but not closed, so
// each caller has to end with "/infNFSe" and "/NFS-e".
void TNFSeW_Infisc::GerarAbertura(const AberturaInfisc& a) {
  const TNFSe& n = *NFSe;
  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("NFS-e");
  // The version travels as an attribute inside the group's name; the closing tag must therefore be
  // given without it.
  Gerador.wGrupo(std::string("infNFSe versao=\"") + a.versao + "\"");
  Gerador.wGrupo("Id");
  EscreverLinhas(Gerador, a.id, n, t);
  Gerador.wGrupo("/Id");
  Gerador.wGrupo(a.emitente);
  EscreverLinhas(Gerador, a.emitenteDados, n, t);
  Gerador.wGrupo("end");
  EscreverLinhas(Gerador, a.emitenteEndereco, n, t);
  Gerador.wGrupo("/end");
  EscreverLinhas(Gerador, a.emitenteFim, n, t);
  // Closed by the same name it was opened with, which is "emit" in version 1.00 and "prest" in
  // 1.1.
  Gerador.wGrupo(std::string("/") + a.emitente);
  Gerador.wGrupo("TomS");
  EscreverLinhas(Gerador, kDocumentoTomador, n, t);
  Gerador.wGrupo("ender");
  EscreverLinhas(Gerador, a.tomadorEndereco, n, t);
  Gerador.wGrupo("/ender");
  EscreverLinhas(Gerador, a.tomadorFim, n, t);
  Gerador.wGrupo("/TomS");
  GerarObraETransporte();
}

// The order is fixed: opening, items, total, installments, remarks. The items can't move below the
// total, which prints the sums they leave behind.
void TNFSeW_Infisc::GerarV100() {
  const TNFSe& n = *NFSe;
  const TValores& v = n.Servico.Valores;
  GerarAbertura(
      {"1.00", kIdV100, "emit", kEmitV100, kEndEmitV100, kEmitFimV100, kEnderTomadorV100, kTomadorFimV100});
  GerarItensV100();

  Gerador.wGrupo("total");
  // The reimbursements first, none where the note has none.
  Gerador.wCampo(tcDe2, "", "vReemb", 1, 15, 1, Currency(), "");
  Gerador.wCampo(tcDe2, "", "vServ", 1, 15, 0, v.ValorServicos, "");
  Gerador.wCampo(tcDe2, "", "vDesc", 1, 15, 0, v.DescontoIncondicionado, "");
  // Both carry the net value in this version.
  Gerador.wCampo(tcDe2, "", "vtNF", 1, 15, 1, v.ValorLiquidoNfse, "");
  Gerador.wCampo(tcDe2, "", "vtLiq", 1, 15, 1, v.ValorLiquidoNfse, "");
  // The test keeps an empty "Ret" out of a note with no withholding; inside, each amount still
  // decides for itself whether it appears.
  if (TemRetencao(v)) {
    Gerador.wGrupo("Ret");
    // Reads the note's amount through the row's first member pointer. The item loop uses the same
    // table with the second.
    for (const RetencaoNomeada& r : kRetencoesDoItemV100) EscreverRetencao(Gerador, r, v.*r.totalNota);
    EscreverRetencao(Gerador, kRetencaoInssV100, v.ValorInss);
    Gerador.wGrupo("/Ret");
  }
  EscreverIss(v, false);
  Gerador.wGrupo("/total");

  const TParcelasCollection& parcelas = n.CondicaoPagamento.Parcelas;
  // Each installment becomes a "dup" under its own number; a note without installments has no
  // "cobr".
  if (parcelas.Count() > 0) {
    Gerador.wGrupo("cobr");
    for (int i = 0; i < parcelas.Count(); ++i) {
      const TParcelasCollectionItem& p = parcelas.Items(i);
      Gerador.wGrupo("dup");
      Gerador.wCampo(tcStr, "", "nDup", 1, 9, 1, std::to_string(p.Parcela), "");
      Gerador.wCampo(tcDat, "", "dVenc", 1, 15, 1, p.DataVencimento, "Data de emissão");
      Gerador.wCampo(tcDe2, "", "vDup", 1, 15, 1, p.Valor, "");
      Gerador.wCampo(tcStr, "", "bBol", 1, 1, 1, "2", "");
      Gerador.wGrupo("/dup");
    }
    Gerador.wGrupo("/cobr");
  }
  // Remarks made of blanks alone count as none.
  if (!qv::text::Apara(n.OutrasInformacoes).empty()) {
    Gerador.wGrupo("Observacoes");
    // Just the first 100 characters go out. They are counted as characters, not bytes, so an
    // accented letter at the limit stays whole.
    Gerador.wCampo(tcStr, "", "xinf", 1, 100, 1, Trecho(n.OutrasInformacoes, 0, 100), "");
    Gerador.wGrupo("/Observacoes");
  }
  Gerador.wGrupo("/infNFSe");
  Gerador.wGrupo("/NFS-e");
}

// The total's ISS, which Infisc's schema requires in both versions: the withheld ISS's base and value where
// it is withheld, else the items' base and ISS; in version 1.1 a note of neither own nor withheld ISS
// (substitution) has it empty.
void TNFSeW_Infisc::EscreverIss(const TValores& v, bool v110) {
  // The group itself is written in any case; the branches merely decide what is in it.
  Gerador.wGrupo("ISS");
  // Withheld ISS uses the whole service value as its base and takes both figures from the note.
  // The item sums are not used in this branch.
  if (v.IssRetido == stRetencao) {
    Gerador.wCampo(tcDe2, "", "vBCSTISS", 1, 15, 1, v.ValorServicos, "");
    Gerador.wCampo(tcDe2, "", "vSTISS", 1, 15, 1, v.ValorIssRetido, "");
  } else if (!v110 || v.IssRetido == stNormal) {
    // These are the sums left by the item method, so calling this before the items would print
    // those of an earlier write, or none.
    Gerador.wCampo(tcDe2, "", "vBCISS", 1, 15, 1, dTotBCISS, "");
    Gerador.wCampo(tcDe2, "", "vISS", 1, 15, 0, dTotISS, "");
  }
  Gerador.wGrupo("/ISS");
}

// Writes one "det" per item and adds up the ISS base and value for the total.
void TNFSeW_Infisc::GerarItensV100() {
  const TNFSe& n = *NFSe;
  // Either sign is enough: the special regime or the separate Simples flag.
  const bool simples = n.RegimeEspecialTributacao == retSimplesNacional || n.OptanteSimplesNacional == snSim;
  // Used as the occurrence of the three ISS rows, making them required for a Simples note and
  // optional for the rest. Version 1.1 chooses the other way round, so the two can't share this
  // value.
  const std::int16_t s = simples ? 1 : 0;
  // The sums are members and outlast the call; without this reset a second write would add to the
  // first.
  dTotBCISS = 0;
  dTotISS = 0;
  const std::vector<TItemServicoCollectionItem> itens = ItensDaNota(n);
  for (std::size_t k = 0; k < itens.size(); ++k) {
    const TItemServicoCollectionItem& it = itens[k];
    Gerador.wGrupo("det");
    Gerador.wCampo(tcStr, "", "nItem", 1, 2, 1, std::to_string(k + 1), "");
    Gerador.wGrupo("serv");
    Gerador.wCampo(tcStr, "", "cServ", 1, 2, 1, it.CodServ, "");
    const std::string& item = n.Servico.ItemListaServico;
    // The service list code is appended to the description where the note has one: "Consultoria"
    // with "17.01" becomes "Consultoria (Class.: 17.01)".
    Gerador.wCampo(tcStr, "", "xServ", 1, 120, 1, item.empty() ? it.Descricao : it.Descricao + " (Class.: " + item + ")",
                   "");
    Gerador.wCampo(tcStr, "", "uTrib", 1, 6, 1, "UN", "");
    Gerador.wCampo(tcDe2, "", "qTrib", 1, 15, 1, it.Quantidade, "");
    Gerador.wCampo(tcDe3, "", "vUnit", 1, 15, 1, it.ValorUnitario, "");
    Gerador.wCampo(tcDe2, "", "vServ", 1, 15, 0, it.ValorServicos, "");
    Gerador.wCampo(tcDe2, "", "vDesc", 1, 15, 0, it.DescontoIncondicionado, "");
    Gerador.wCampo(tcDe2, "", "vBCISS", 1, 15, s, it.BaseCalculo, "");
    Gerador.wCampo(tcDe2, "", "pISS", 1, 15, s, it.Aliquota, "");
    Gerador.wCampo(tcDe2, "", "vISS", 1, 15, s, it.ValorIss, "");
    // The INSS has no text element here, so it is written directly and not through
    // EscreverRetencao.
    if (it.ValorInss > Currency()) Gerador.wCampo(tcDe2, "", "vRetINSS", 1, 15, 1, it.ValorInss, "");
    for (const RetencaoNomeada& r : kRetencoesDoItemV100) EscreverRetencao(Gerador, r, it.*r.doItem);
    Gerador.wGrupo("/serv");
    // The substitution group follows "serv" rather than sitting inside it, and appears for an item
    // with such an amount.
    if (it.ValorISSST > Currency()) {
      Gerador.wGrupo("ISSST");
      Gerador.wCampo(tcDe2, "", "vISSST", 1, 15, 0, it.ValorISSST, "");
      Gerador.wGrupo("/ISSST");
    }
    Gerador.wGrupo("/det");
    // Each item counts here, whatever the note's ISS status; the sums are plain doubles, not
    // Currency.
    dTotBCISS += it.BaseCalculo.ToDouble();
    dTotISS += it.ValorIss.ToDouble();
  }
}

// Same course as GerarV100 with expenses after the items, invoices in place of "cobr" and the
// additional text at the end. Here too the items must precede the total.
void TNFSeW_Infisc::GerarV110() {
  const TNFSe& n = *NFSe;
  const TValores& v = n.Servico.Valores;
  GerarAbertura(
      {"1.1", kIdV110, "prest", kPrestV110, kEndPrestV110, kPrestFimV110, kEnderTomadorV110, kTomadorFimV110});
  GerarItensV110();

  // Expenses are listed between the items and the total; a note with none has no group.
  if (n.Despesa.Count() > 0) {
    Gerador.wGrupo("despesas");
    for (int i = 0; i < n.Despesa.Count(); ++i) {
      const TDespesaCollectionItem& d = n.Despesa.Items(i);
      Gerador.wGrupo("despesa");
      Gerador.wCampo(tcStr, "", "nItemDesp", 1, 100, 1, d.nItemDesp, "");
      Gerador.wCampo(tcStr, "", "xDesp", 1, 100, 1, d.xDesp, "");
      Gerador.wCampo(tcDat, "", "dDesp", 1, 15, 1, d.dDesp, "Data de emissão");
      Gerador.wCampo(tcDe2, "", "vDesp", 1, 15, 1, d.vDesp, "");
      Gerador.wGrupo("/despesa");
    }
    Gerador.wGrupo("/despesas");
  }

  // Fetched ahead of the total because vtLiqFaturas there depends on whether there are
  // installments; the list itself is written after it.
  const TParcelasCollection& parcelas = n.CondicaoPagamento.Parcelas;
  Gerador.wGrupo("total");
  Gerador.wCampo(tcDe2, "", "vServ", 1, 15, 0, v.ValorServicos, "");
  Gerador.wCampo(tcDe2, "", "vDesc", 1, 15, 0, v.DescontoIncondicionado, "");
  // The gross value in this version.
  Gerador.wCampo(tcDe2, "", "vtNF", 1, 15, 1, v.ValorServicos, "");
  Gerador.wCampo(tcDe2, "", "vtLiq", 1, 15, 1, v.ValorLiquidoNfse, "");
  if (TemRetencao(v)) {
    Gerador.wGrupo("Ret");
    Gerador.wCampo(tcDe2, "", "vRetIR", 1, 15, 0, v.ValorIr, "");
    Gerador.wCampo(tcDe2, "", "vRetPISPASEP", 1, 15, 0, v.ValorPis, "");
    Gerador.wCampo(tcDe2, "", "vRetCOFINS", 1, 15, 0, v.ValorCofins, "");
    Gerador.wCampo(tcDe2, "", "vRetCSLL", 1, 15, 0, v.ValorCsll, "");
    // Required once the group is open, unlike the four above it. A note with just 15.00 of IR
    // withheld has vRetIR with 15.00 and vRetINSS with zero.
    Gerador.wCampo(tcDe2, "", "vRetINSS", 1, 15, 1, v.ValorInss, "");
    Gerador.wGrupo("/Ret");
  }
  // Repeats the net value as the amount to be invoiced, but just for a note with installments.
  if (parcelas.Count() > 0) Gerador.wCampo(tcDe2, "", "vtLiqFaturas", 1, 15, 1, v.ValorLiquidoNfse, "");
  if (v.ValorDespesasNaoTributaveis > Currency())
    Gerador.wCampo(tcDe2, "", "vtDespesas", 1, 15, 1, v.ValorDespesasNaoTributaveis, "");
  // The second argument selects the 1.1 rule, under which a note with neither normal nor withheld
  // ISS gets an empty group.
  EscreverIss(v, true);
  Gerador.wGrupo("/total");

  if (parcelas.Count() > 0) {
    Gerador.wGrupo("faturas");
    for (int i = 0; i < parcelas.Count(); ++i) {
      const TParcelasCollectionItem& p = parcelas.Items(i);
      Gerador.wGrupo("fat");
      // nItem is the position in the list, counted from one, while nFat is the installment's own
      // number, so the two may differ.
      Gerador.wCampo(tcStr, "", "nItem", 1, 15, 1, std::to_string(i + 1), "");
      Gerador.wCampo(tcStr, "", "nFat", 1, 15, 1, std::to_string(p.Parcela), "");
      Gerador.wCampo(tcDat, "", "dVenc", 1, 15, 1, p.DataVencimento, "Data de emissão");
      Gerador.wCampo(tcDe2, "", "vFat", 1, 15, 1, p.Valor, "");
      Gerador.wGrupo("/fat");
    }
    Gerador.wGrupo("/faturas");
  }
  // The place of incidence as a plain code; a note without one writes "0".
  Gerador.wCampo(tcStr, "", "infAdicLT", 1, 100, 1, std::to_string(n.Servico.MunicipioIncidencia), "");
  // The additional text in pieces of 250 characters, one element each.
  const std::string& info = n.OutrasInformacoes;
  // A text of 600 characters gives pieces starting at 0, 250 and 500, the last of 100 characters.
  // An empty text gives no element at all.
  for (std::size_t inicio = 0; inicio < Caracteres(info); inicio += 250)
    Gerador.wCampo(tcStr, "", "infAdic", 1, 100, 1, Trecho(info, inicio, 250), "");
  Gerador.wGrupo("/infNFSe");
  Gerador.wGrupo("/NFS-e");
}

void TNFSeW_Infisc::GerarItensV110() {
  const TNFSe& n = *NFSe;
  // The ISS status belongs to the note and holds for each of its items.
  const TnfseSituacaoTributaria retido = n.Servico.Valores.IssRetido;
  // Looks at the special regime alone, not at the Simples flag, and makes the ISS rows optional
  // for such a note.
  const std::int16_t ocorrenciaIss = n.RegimeEspecialTributacao == retSimplesNacional ? 0 : 1;
  // Cleared for the same reason as in GerarItensV100: the members keep the sums of the last write.
  dTotBCISS = 0;
  dTotISS = 0;
  const std::vector<TItemServicoCollectionItem> itens = ItensDaNota(n);
  for (std::size_t k = 0; k < itens.size(); ++k) {
    const TItemServicoCollectionItem& it = itens[k];
    Gerador.wGrupo("det");
    Gerador.wCampo(tcStr, "", "nItem", 1, 2, 1, std::to_string(k + 1), "");
    Gerador.wGrupo("serv");
    Gerador.wCampo(tcStr, "", "cServ", 1, 2, 1, it.CodServ, "");
    Gerador.wCampo(tcStr, "", "cLCServ", 1, 4, 1, it.CodLCServ, "");
    Gerador.wCampo(tcStr, "", "xServ", 1, 120, 1, it.Descricao, "");
    Gerador.wCampo(tcStr, "", "localTributacao", 1, 4, 1, std::to_string(n.Servico.MunicipioIncidencia), "");
    Gerador.wCampo(tcStr, "", "localVerifResServ", 1, 4, 1, "1", "");
    Gerador.wCampo(tcStr, "", "uTrib", 1, 6, 1, it.Unidade, "");
    Gerador.wCampo(tcDe2, "", "qTrib", 1, 15, 1, it.Quantidade, "");
    Gerador.wCampo(tcDe4, "", "vUnit", 1, 15, 1, it.ValorUnitario, "");
    Gerador.wCampo(tcDe2, "", "vServ", 1, 15, 0, it.ValorServicos, "");
    Gerador.wCampo(tcDe2, "", "vDesc", 1, 15, 0, it.DescontoIncondicionado, "");
    Gerador.wCampo(tcDe2, "", "vDed", 1, 15, 0, it.vDed, "");
    // Base, rate and value of the item's ISS are written for normal ISS. Withheld ISS goes into
    // the "ISSST" group below, and other statuses have neither.
    if (retido == stNormal) {
      Gerador.wCampo(tcDe2, "", "vBCISS", 1, 15, ocorrenciaIss, it.BaseCalculo, "");
      Gerador.wCampo(tcDe2, "", "pISS", 1, 15, ocorrenciaIss, it.Aliquota, "");
      Gerador.wCampo(tcDe2, "", "vISS", 1, 15, ocorrenciaIss, it.ValorIss, "");
    }
    // vRed sits between the INSS withholding and the others.
    for (std::size_t r = 0; r < std::size(kRetencoesV110); ++r) {
      const RetencaoV110& ret = kRetencoesV110[r];
      // The amount decides for all three elements: a base or rate without a withheld value is not
      // written.
      if (it.*ret.valor > Currency()) {
        Gerador.wCampo(tcDe2, "", ret.tagBase, 1, 15, 1, it.*ret.base, "");
        Gerador.wCampo(tcDe2, "", ret.tagAliquota, 1, 15, 1, it.*ret.aliquota, "");
        Gerador.wCampo(tcDe2, "", ret.tagValor, 1, 15, 1, it.*ret.valor, "");
      }
      // Stands outside the test above, so vRed keeps its place after the INSS even when no INSS is
      // withheld.
      if (r == 0) Gerador.wCampo(tcDe2, "", "vRed", 1, 15, 0, it.vRed, "");
    }
    Gerador.wGrupo("/serv");
    // The base of withheld ISS is the item's full service value, matching the base EscreverIss
    // gives for the whole note.
    if (retido == stRetencao) {
      Gerador.wGrupo("ISSST");
      Gerador.wCampo(tcDe2, "", "vBCST", 1, 15, 1, it.ValorServicos, "");
      Gerador.wCampo(tcDe2, "", "pISSST", 1, 15, 1, it.AlicotaISSST, "");
      Gerador.wCampo(tcDe2, "", "vISSST", 1, 15, 1, it.ValorISSST, "");
      Gerador.wGrupo("/ISSST");
    }
    Gerador.wGrupo("/det");
    // Summed for normal ISS alone, the one case in which version 1.1 prints these totals.
    if (retido == stNormal) {
      dTotBCISS += it.BaseCalculo.ToDouble();
      dTotISS += it.ValorIss.ToDouble();
    }
  }
}

}  // namespace nfse::classic
