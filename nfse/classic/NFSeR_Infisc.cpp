// The reader of the Infisc system's note, shaped like an NF-e, in its two versions: 1.0 with "emit" and
// "Observacoes", 1.1 with "prest", the item withholdings by base and rate, the expenses, the carrier, the
// invoices and the additional text in pieces. There is no RPS reader: the system returns notes only.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;
namespace pc = pnfsConversao;

namespace {

// A whole number the layout requires: an empty or malformed text stops the reading.
int InteiroExigido(const std::string& texto) { return dfe::ParaInteiro(dfe::Variant(texto)); }

// "YYYY-MM-DD" and "hh:mm" by their positions, the seconds left out.
dfe::TDateTime DataDeEmissao(const std::string& data, const std::string& hora) {
  // The bounds test comes first because substr throws when the start lies past the end. A short
  // text thus gives an empty part, which InteiroExigido refuses like any other malformed number.
  const auto parte = [](const std::string& t, std::size_t inicio, std::size_t n) {
    return InteiroExigido(inicio < t.size() ? t.substr(inicio, n) : std::string());
  };
  // For "2024-05-17" and "14:30:45" the parts are 2024, 5, 17, 14 and 30, and the time comes out
  // as 14:30:00. An empty date or hour stops the reading, since its parts are required numbers.
  return dfe::EncodeDateTime(parte(data, 0, 4), parte(data, 5, 2), parte(data, 8, 2), parte(hora, 0, 2),
                             parte(hora, 3, 2), 0);
}

// Small "s" counts too; any other text, the empty one included, leaves the note normal.
TnfseStatusRPS StatusDaAnulacao(const std::string& anulada) {
  return qv::text::Maiusculas(anulada) == "S" ? srCancelado : srNormal;
}

}  // namespace

// Points the reader at the whole text, checks that it is this system's note and hands over to the
// reader of the version. The version readers count on the group set here: 1.1 takes a field from
// it before entering any group.
bool TNFSeR::LerNFSe_Infisc() {
  Leitor.Grupo = Leitor.Arquivo;
  const std::string_view texto = Leitor.Arquivo;
  // A plain search for the two tags as written: "<infNFSe " ends in a blank, so it matches the tag
  // with attributes. When neither is present the answer is false and no field of the note has been
  // touched.
  if (texto.find("<NFS-e>") == std::string_view::npos && texto.find("<infNFSe ") == std::string_view::npos)
    return false;
  // Any version other than ve110 is read as 1.0.
  return VersaoNFSe == ve110 ? LerNFSe_Infisc_V11() : LerNFSe_Infisc_V10();
}

// Goes through the groups one by one; a missing group leaves its fields as they were and is no
// error. The order matters in one place: the taker has to be read before the totals, which may use
// the taker's municipality.
bool TNFSeR::LerNFSe_Infisc_V10() {
  VersaoXML = "1";
  if (Extrai(1, "Id")) {
    NFSe.CodigoVerificacao = Str("cNFS-e");
    NFSe.NaturezaOperacao = lr::Converte(pc::StrToNaturezaOperacao, Str("natOp"));
    NFSe.SeriePrestacao = Str("serie");
    NFSe.Numero = Str("nNFS-e");
    NFSe.Competencia = Str("dEmi");
    // The date is cut from the text just stored in Competencia, so that field has to be filled
    // first.
    NFSe.DataEmissao = DataDeEmissao(NFSe.Competencia, Str("hEmi"));
    NFSe.Servico.CodigoMunicipio = Str("cMunFG");
    NFSe.ChaveNFSe = Str("refNF");
    NFSe.Status = StatusDaAnulacao(Str("anulada"));
    // The identifier is made from the digits of the verification code, not from the note's number.
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.CodigoVerificacao);
    // The municipality of the service is the first answer; the totals below replace it when the
    // tax is withheld.
    NFSe.Servico.MunicipioIncidencia = lr::InteiroOuZero(NFSe.Servico.CodigoMunicipio);
  }
  if (Extrai(1, "emit")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    NFSe.Prestador.Cnpj = Str("CNPJ");
    p.IdentificacaoPrestador.Cnpj = NFSe.Prestador.Cnpj;
    p.RazaoSocial = Str("xNome");
    NFSe.Prestador.InscricaoMunicipal = Str("IM");
    p.IdentificacaoPrestador.InscricaoMunicipal = NFSe.Prestador.InscricaoMunicipal;
    p.NomeFantasia = Str("xFant");
    // The telephone after the address, as Infisc's schema has it; inside it, as older documents have it.
    p.Contato.Telefone = Str("fone");
    // Once "end" is entered, Str reads from the address, so what belongs to "emit" itself is taken
    // before this line. The e-mail is expected inside the address in this version.
    if (Extrai(2, "end")) {
      LerEnderecoInfisc(p.Endereco, false);
      p.Contato.Email = Str("xEmail");
    }
  }
  if (Extrai(1, "TomS")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
    t.RazaoSocial = Str("xNome");
    t.IdentificacaoTomador.InscricaoMunicipal = Str("IM");
    t.Contato.Telefone = Str("fone");
    // The taker's address is called "ender", the provider's "end".
    if (Extrai(2, "ender")) {
      LerEnderecoInfisc(t.Endereco, false);
      t.Contato.Email = Str("xEmail");
    }
  }
  for (int k = 1; Extrai(1, "det", k); ++k) {
    // The item is created after this test, so a "det" without "serv" leaves no empty entry: three
    // "det" with the second lacking its service give two items.
    if (!Extrai(2, "serv")) continue;
    TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
    i.Codigo = Str("cServ");
    i.Descricao = Str("xServ");
    // Code "101" and description "Consultoria" give "101 - Consultoria". Both have to be read
    // before this line.
    i.Discriminacao = i.Codigo + " - " + i.Descricao;
    i.Quantidade = Moeda4("qTrib");
    i.ValorUnitario = Moeda3("vUnit");
    i.ValorServicos = Moeda("vServ");
    i.DescontoIncondicionado = Moeda("vDesc");
    i.BaseCalculo = Moeda("vBCISS");
    i.Aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe2, "pISS"));
    i.ValorIss = Moeda("vISS");
    i.ValorIr = Moeda("vRetIRF");
    // The names of the withholding tags are those of version 1.0; 1.1 uses shorter ones, such as
    // "vRetPISPASEP".
    i.ValorPis = Moeda("vRetLei10833-PIS-PASEP");
    i.ValorCofins = Moeda("vRetLei10833-COFINS");
    i.ValorCsll = Moeda("vRetLei10833-CSLL");
    i.ValorInss = Moeda("vRetINSS");
  }
  TValores& v = NFSe.Servico.Valores;
  // The totals are taken as the document states them, not added up from the items.
  if (Extrai(1, "total")) {
    v.ValorServicos = Moeda("vServ");
    v.DescontoIncondicionado = Moeda("vDesc");
    v.ValorLiquidoNfse = Moeda("vtLiq");
    if (Extrai(2, "ISS")) {
      v.BaseCalculo = Moeda("vBCISS");
      v.ValorIss = Moeda("vISS");
      v.ValorIssRetido = Moeda("vSTISS");
      // Withheld by the taker: the tax is due where the taker is.
      if (v.ValorIssRetido > Currency()) {
        v.IssRetido = stRetencao;
        // Replaces the value taken from "cMunFG". With 4305108 there, 4314902 in the taker's
        // address and 50.00 withheld, the result is 4314902; with nothing withheld it stays
        // 4305108.
        NFSe.Servico.MunicipioIncidencia = lr::InteiroOuZero(NFSe.Tomador.Endereco.CodigoMunicipio);
      }
    }
  }
  if (Extrai(1, "Observacoes")) NFSe.OutrasInformacoes = Str("xInf");
  return true;
}

// Reads from the current group, so the caller must have entered the address first. Both versions
// share it; `comPais` tells whether the country is read as well, which 1.1 asks for and 1.0 does
// not.
void TNFSeR::LerEnderecoInfisc(TEndereco& e, bool comPais) {
  e.Endereco = Str("xLgr");
  e.Numero = Str("nro");
  e.Complemento = Str("xCpl");
  e.Bairro = Str("xBairro");
  e.CodigoMunicipio = Str("cMun");
  // Works on the address filled so far, so it has to follow the municipality's code. The state is
  // read afterwards, and the document's own UF is therefore the one that stays.
  lr::NomearMunicipio(e);
  e.UF = Str("UF");
  e.CEP = Str("CEP");
  if (!comPais) return;
  e.CodigoPais = Inteiro("cPais");
  e.xPais = Str("xPais");
}

// Reads version 1.1 in the same manner as 1.0, with missing groups skipped. Stricter fields are
// the numbers read through InteiroExigido: in an item, the carrier or an invoice, an empty one
// stops the whole reading.
bool TNFSeR::LerNFSe_Infisc_V11() {
  VersaoXML = "1.1";
  // Taken before any Extrai, while the current group is still the whole text. Moved below, it
  // would be looked for inside whichever group was entered last.
  NFSe.Servico.CodigoMunicipio = Str("infAdicLT");
  if (Extrai(1, "Id")) {
    NFSe.Numero = Str("nNFS-e");
    NFSe.CodigoVerificacao = Str("cNFS-e");
    NFSe.SeriePrestacao = Str("serie");
    NFSe.Competencia = Str("dEmi");
    NFSe.ModeloNFSe = Str("mod");
    NFSe.DataEmissao = DataDeEmissao(NFSe.Competencia, Str("hEmi"));
    // Status comes from "anulada" and Cancelada, below, from "cancelada": two separate fields,
    // neither derived from the other.
    NFSe.Status = StatusDaAnulacao(Str("anulada"));
    bool ok = false;
    // This field has a converter of its own, different from the one used for "ambienteEmi". Both
    // calls write to the same `ok`, so each result must be used before the next call.
    const TnfseSimNao cancelada = pc::StrToSimNaoInFisc(ok, Str("cancelada"));
    NFSe.Cancelada = ok ? cancelada : snNao;
    NFSe.MotivoCancelamento = Str("motCanc");
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.CodigoVerificacao);
    NFSe.ChaveNFSe = Str("refNF");
    const TnfseSimNao producao = pc::StrToSimNao(ok, Str("ambienteEmi"));
    // An unknown environment counts as production, whereas an unknown "cancelada" counts as not
    // cancelled.
    NFSe.Producao = ok ? producao : snSim;
  }
  if (Extrai(1, "prest")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    NFSe.Prestador.Cnpj = Str("CNPJ");
    NFSe.Prestador.InscricaoEstadual = Str("IE");
    p.RazaoSocial = Str("xNome");
    p.NomeFantasia = Str("xFant");
    NFSe.Prestador.InscricaoMunicipal = Str("IM");
    p.IdentificacaoPrestador.Cnpj = NFSe.Prestador.Cnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = NFSe.Prestador.InscricaoMunicipal;
    p.IdentificacaoPrestador.InscricaoEstadual = NFSe.Prestador.InscricaoEstadual;
    p.Contato.Telefone = Str("fone");
    p.Contato.Email = Str("xEmail");
    const std::string regime = Str("regimeTrib");
    // Regimes "1", "2" and "3" are known here; with any other text the field keeps the value it
    // had.
    if (regime == "1") NFSe.RegimeEspecialTributacao = retSimplesNacional;
    else if (regime == "2") NFSe.RegimeEspecialTributacao = retMicroempresarioEmpresaPP;
    else if (regime == "3") NFSe.RegimeEspecialTributacao = retLucroReal;
    // Telephone and e-mail belong to "prest" itself in this version, hence the address is entered
    // last.
    if (Extrai(2, "end")) LerEnderecoInfisc(p.Endereco, true);
  }
  if (Extrai(1, "TomS")) {
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
    t.RazaoSocial = Str("xNome");
    t.Contato.Email = Str("xEmail");
    t.IdentificacaoTomador.InscricaoEstadual = Str("IE");
    t.IdentificacaoTomador.InscricaoMunicipal = Str("IM");
    t.Contato.Telefone = Str("fone");
    if (Extrai(2, "ender")) LerEnderecoInfisc(t.Endereco, true);
  }

  // Zero marks "not found yet" for the loop below, so a value from before must not survive here.
  NFSe.Servico.MunicipioIncidencia = 0;
  for (int k = 1; Extrai(1, "det", k); ++k) {
    if (!Extrai(2, "serv")) continue;  // an ISSST without its service has no item to go to
    // The first code other than zero wins. Items with 0, 4305108 and 4314902 give 4305108, and the
    // third is no longer looked at; until one is found, an empty field stops the reading.
    if (NFSe.Servico.MunicipioIncidencia == 0) NFSe.Servico.MunicipioIncidencia = InteiroExigido(Str("localTributacao"));
    TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
    i.CodServ = Str("cServ");
    i.CodLCServ = Str("cLCServ");
    i.Descricao = Str("xServ");
    i.Discriminacao = i.CodServ + " - " + i.Descricao;
    i.Quantidade = Moeda4("qTrib");
    i.ValorUnitario = Moeda3("vUnit");
    // "vServ" fills two fields, through Moeda3 here and through Moeda on the next line.
    i.ValorTotal = Moeda3("vServ");
    i.ValorServicos = Moeda("vServ");
    i.DescontoIncondicionado = Moeda("vDesc");
    i.BaseCalculo = Moeda("vBCISS");
    i.Aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe2, "pISS"));
    i.ValorIss = Moeda("vISS");
    i.ValorIr = Moeda("vRetIR");
    i.ValorPis = Moeda("vRetPISPASEP");
    i.ValorCofins = Moeda("vRetCOFINS");
    i.ValorCsll = Moeda("vRetCSLL");
    i.ValorInss = Moeda("vRetINSS");
    // "ISSST" stands beside "serv" in the same "det", so it is entered after the service's fields
    // have been read, and its values go to the item just created.
    if (Extrai(2, "ISSST")) {
      i.AlicotaISSST = Moeda("pISSST");
      i.ValorISSST = Moeda("vISSST");
    }
  }
  // One entry for each "despesas" group, in the order of the document; with none the list gets
  // nothing.
  for (int k = 1; Extrai(1, "despesas", k); ++k) {
    TDespesaCollectionItem& d = NFSe.Despesa.New();
    d.nItemDesp = Str("nItemDesp");
    d.xDesp = Str("xDesp");
    d.dDesp = Data("dDesp");
    d.vDesp = Moeda("vDesp");
  }
  TValores& v = NFSe.Servico.Valores;
  if (Extrai(1, "total")) {
    v.ValorServicos = Moeda("vServ");
    v.DescontoIncondicionado = Moeda("vDesc");
    v.ValorLiquidoNfse = Moeda("vtLiq");
    v.ValorDespesasNaoTributaveis = Moeda("vtDespesas");
    if (Extrai(2, "ISS")) {
      v.BaseCalculo = Moeda("vBCISS");
      v.ValorIss = Moeda("vISS");
      v.ValorIssRetido = Moeda("vSTISS");
      // Unlike in 1.0, withholding does not move the municipality of incidence, which comes from
      // the items.
      if (v.ValorIssRetido > Currency()) v.IssRetido = stRetencao;
    }
    // "Ret" is a second group inside the totals. It gives the note's own withholdings, held apart
    // from those of the items.
    if (Extrai(2, "Ret")) {
      v.ValorIr = Moeda("vRetIR");
      v.ValorPis = Moeda("vRetPISPASEP");
      v.ValorCofins = Moeda("vRetCOFINS");
      v.ValorCsll = Moeda("vRetCSLL");
      v.ValorInss = Moeda("vRetINSS");
    }
  }
  if (Extrai(1, "transportadora")) {
    TDadosTransportadora& tr = NFSe.Transportadora;
    tr.xNomeTrans = Str("xNomeTrans");
    tr.xCpfCnpjTrans = Str("xCpfCnpjTrans");
    tr.xInscEstTrans = Str("xInscEstTrans");
    tr.xPlacaTrans = Str("xPlacaTrans");
    tr.xEndTrans = Str("xEndTrans");
    // A carrier group needs its municipality, country and kind of freight as numbers; any of them
    // left empty stops the reading.
    tr.cMunTrans = InteiroExigido(Str("cMunTrans"));
    tr.xMunTrans = Str("xMunTrans");
    tr.xUFTrans = Str("xUfTrans");
    tr.cPaisTrans = InteiroExigido(Str("cPaisTrans"));
    // Only 0 and 1 name a kind of freight; any other number keeps the default.
    const int frete = InteiroExigido(Str("vTipoFreteTrans"));
    if (frete == 0 || frete == 1) tr.vTipoFreteTrans = static_cast<TnfseFrete>(frete);
  }
  if (Extrai(1, "faturas")) {
    // The invoices are repeated inside a single "faturas", so they are counted at level 2, unlike
    // the items and expenses, which are counted at level 1.
    for (int k = 1; Extrai(2, "fat", k); ++k) {
      TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = InteiroExigido(Str("nFat"));
      p.DataVencimento = Data("dVenc");
      p.Valor = Moeda("vFat");
    }
  }
  // The loop appends, so old text has to go first.
  NFSe.OutrasInformacoes.clear();
  // The pieces are joined with nothing between them: "abc" and "def" give "abcdef".
  for (int k = 1; Extrai(1, "infAdic", k); ++k) NFSe.OutrasInformacoes += Str("infAdic");
  return true;
}

}  // namespace nfse::classic
