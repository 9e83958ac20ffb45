// The reader of the CONAM system's note: one flat record ("Reg20Item", or "CompNfse" in the other answer
// form) with header, issuer, values, taker and service, and the withheld federal taxes in "Reg30".

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;

namespace {

// The system's short date; an empty text is no date either.
dfe::TDateTime DataExigida(const std::string& texto) {
  // Text of blanks alone counts as empty too. Callers whose date is optional must test it first or
  // catch the exception.
  if (qv::text::Apara(texto).empty()) throw dfe::EConversao("'' não é uma data válida");
  return lr::DataDoSistema(texto);
}

// Ties a tax's abbreviation to the two fields of TValores that receive its rate and amount,
// through member pointers, so one loop can serve them all.
struct TributoLidoConam {
  const char* sigla;
  Currency TValores::*aliquota;
  Currency TValores::*valor;
};
// The abbreviations are compared exactly with the text read. Supporting another tax takes just a
// row here, as long as TValores has its two fields.
constexpr TributoLidoConam kTributosLidosConam[] = {
    {"IR", &TValores::AliquotaIr, &TValores::ValorIr},
    {"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
    {"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
    {"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
    {"INSS", &TValores::AliquotaInss, &TValores::ValorInss},
};

}  // namespace

// Without either record form nothing is filled and the result is still true. The main record's
// fields must all be read before "Reg30" is opened at the end, because that replaces the current
// group.
bool TNFSeR::LerNFSe_CONAM() {
  if (!Extrai(1, "Reg20Item") && !Extrai(1, "CompNfse")) return true;

  NFSe.Numero = Str("NumNf");
  NFSe.SeriePrestacao = Str("SerNf");
  std::string emissao = Str("DtEmi");
  // The issue date has two possible names; the second is tried only when the first is empty. With
  // neither, the date and the period stay as they were.
  if (emissao.empty()) emissao = Str("DtEmiNf");
  if (!emissao.empty()) {
    NFSe.DataEmissao = DataExigida(emissao);
    NFSe.Competencia = dfe::FormatDateTime("mm/yyyy", NFSe.DataEmissao);
  }
  // Not guarded like the issue date: an empty RPS date raises EConversao, which leaves this reader
  // with the fields below still unread.
  NFSe.DataEmissaoRps = DataExigida(Str("DtEmiRps"));
  // The receipt time may be missing or unreadable; the conversion error is caught and the current
  // time used instead.
  try {
    NFSe.dhRecebimento = DataExigida(Str("DtHrGerNf"));
  } catch (const dfe::EConversao&) {
    NFSe.dhRecebimento = dfe::Agora();
  }
  NFSe.IdentificacaoRps.Numero = Str("NumRps");
  NFSe.IdentificacaoRps.Serie = Str("SerRps");
  NFSe.CodigoVerificacao = Str("CodVernf");
  const Currency retido = Moeda("VlIssRet");
  NFSe.OptanteSimplesNacional = Str("TipoTribPre") == "SN" ? snSim : snNao;
  // "/  /" is a date mask left blank, which counts as no date just as an empty text does.
  if (const std::string adesao = Str("DtAdeSN"); !adesao.empty() && adesao != "/  /")
    NFSe.DataOptanteSimplesNacional = DataExigida(adesao);

  TDadosPrestador& p = NFSe.PrestadorServico;
  p.RazaoSocial = Str("RazSocPre");
  p.IdentificacaoPrestador.Cnpj = Str("CpfCnpjPre");
  p.IdentificacaoPrestador.InscricaoEstadual = Str("IEPr");
  p.IdentificacaoPrestador.InscricaoMunicipal = Str("CodCadBic");
  p.Endereco.Endereco = Str("LogPre");
  p.Endereco.Numero = Str("NumEndPre");
  p.Endereco.Bairro = Str("BairroPre");
  p.Endereco.Complemento = Str("ComplEndPre");
  p.Endereco.xMunicipio = Str("MunPre");
  p.Endereco.CEP = Str("CepPre");
  p.Endereco.UF = Str("SiglaUFPre");

  TValoresNfse& vn = NFSe.ValoresNfse;
  TValores& v = NFSe.Servico.Valores;
  vn.ValorLiquidoNfse = Moeda("VlNFS");
  vn.Aliquota = Real3("AlqIss");
  vn.ValorIss = Moeda("VlIss");
  vn.BaseCalculo = Moeda("VlBasCalc");
  v.BaseCalculo = Moeda("VlBasCalc");
  v.ValorServicos = Moeda("VlNFS");
  v.Aliquota = Real3("AlqIss");
  v.ValorDeducoes = Moeda("VlDed");
  v.JustificativaDeducao = Str("DiscrDed");
  // Withheld ISS is moved out of ValorIss into ValorIssRetido and taken off the net value. For
  // 1000.00 with 50.00 withheld, ValorIss is zero and both net values are 950.00; with nothing
  // withheld they equal the note's 1000.00. The ISS in ValoresNfse keeps the value read in either
  // case.
  if (retido > 0) {
    v.IssRetido = stRetencao;
    v.ValorIssRetido = retido;
    v.ValorIss = Currency();
    v.ValorLiquidoNfse = vn.ValorLiquidoNfse = v.ValorServicos - retido;
  } else {
    v.IssRetido = stNormal;
    v.ValorIssRetido = Currency();
    v.ValorIss = Moeda("VlIss");
    v.ValorLiquidoNfse = vn.ValorLiquidoNfse = Moeda("VlNFS");
  }

  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Str("RazSocTom");
  t.IdentificacaoTomador.CpfCnpj = Str("CpfCnpjTom");
  t.Endereco.Endereco = Str("LogTom");
  t.Endereco.Numero = Str("NumEndTom");
  t.Endereco.Complemento = Str("ComplEndTom");
  t.Endereco.Bairro = Str("BairroTom");
  t.Endereco.xMunicipio = Str("MunTom");
  t.Endereco.UF = Str("SiglaUFTom");
  t.Endereco.CEP = Str("CepTom");

  NFSe.Servico.ItemListaServico = Str("CodSrv");
  const std::string codigo = qv::text::SoDigitos(NFSe.Servico.ItemListaServico);
  NFSe.Servico.xItemListaServico = TabServicosExt ? pnfsConversao::DescricaoServicoDoArquivoTab(codigo)
                                                  : pnfsConversao::CodigoItemServicoToDescricao(codigo);
  NFSe.Servico.Discriminacao = Str("DiscrSrv");
  NFSe.Situacao = Str("SitNf");
  NFSe.MotivoCancelamento = Str("MotivoCncNf");

  if (Extrai(1, "Reg30")) {
    // Items are counted from 1 until one is missing. An abbreviation outside the table is ignored,
    // and if one is repeated the last item wins.
    for (int k = 1; Extrai(1, "Reg30Item", k); ++k) {
      const std::string sigla = Str("TributoSigla");
      for (const TributoLidoConam& x : kTributosLidosConam) {
        if (sigla != x.sigla) continue;
        v.*x.aliquota = Moeda("TributoAliquota");
        v.*x.valor = Moeda("TributoValor");
      }
    }
  }
  // Needs the RPS number and series set above; it reads no group, so it may follow "Reg30".
  NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  return true;
}

}  // namespace nfse::classic
