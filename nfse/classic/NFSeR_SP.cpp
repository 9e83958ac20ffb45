// The readers of São Paulo's municipal system (also Blumenau's): its RPS, one flat "RPS" group with the
// key, values and taker; and its note, "NFe" (or "CompNfse"), with the note's and the RPS's keys, the
// provider and the taker. São Paulo writes the service rate as a fraction; the model keeps percentages.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;

namespace {

// Both sides are raised to capitals, so "True" equals "true"; blanks around the text still count
// as a difference.
bool Igual(std::string_view a, std::string_view b) { return qv::text::Maiusculas(a) == qv::text::Maiusculas(b); }

// The RPS's taxation letter, without regard to case; an unknown one is taxation in the municipality.
TnfseTTributacaoRPS TributacaoDoRps(const std::string& texto) {
  bool ok = false;
  const TnfseTTributacaoRPS t = pnfsConversao::StrToTTributacaoRPS(ok, qv::text::Maiusculas(texto));
  return ok ? t : ttTribnoMun;
}

}  // namespace

// Takes the record in separate searches: the "RPS" group, the taker's address inside it, then the
// key and the taker's document. Each is optional, and the answer is true even when none is found.
bool TNFSeR::LerRPS_SP() {
  // For São Paulo a rate of 0.05 becomes 5; for any other provider the factor is 1 and the rate
  // stays as written.
  const double escala = Provedor == proSP ? 100 : 1;
  if (Extrai(1, "RPS")) {
    NFSe.DataEmissaoRps = Data("DataEmissao");
    NFSe.Status = Igual(Str("StatusRPS"), "C") ? srCancelado : srNormal;
    NFSe.TipoTributacaoRPS = TributacaoDoRps(Str("TributacaoRPS"));
    // The same text is stored again below as the note's other information.
    NFSe.Servico.Discriminacao = Str("Discriminacao");
    NFSe.Servico.CodigoTributacaoMunicipio = Str("CodigoServico");
    TValores& v = NFSe.Servico.Valores;
    v.ValorServicos = Moeda("ValorServicos");
    v.ValorDeducoes = Moeda("ValorDeducoes");
    v.Aliquota = Real3("AliquotaServicos") * escala;
    v.IssRetido = Igual(Str("ISSRetido"), "true") ? stRetencao : stNormal;
    v.ValorPis = Moeda("ValorPIS");
    v.ValorCofins = Moeda("ValorCOFINS");
    v.ValorInss = Moeda("ValorINSS");
    v.ValorIr = Moeda("ValorIR");
    v.ValorCsll = Moeda("ValorCSLL");
    // The rates of the federal taxes are stored as they are written; `escala` is applied to the
    // service rate alone.
    v.AliquotaPis = Moeda("AliquotaPIS");
    v.AliquotaCofins = Moeda("AliquotaCOFINS");
    v.AliquotaInss = Moeda("AliquotaINSS");
    v.AliquotaIr = Moeda("AliquotaIR");
    v.AliquotaCsll = Moeda("AliquotaCSLL");
    TDadosTomador& t = NFSe.Tomador;
    t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipalTomador");
    t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadualTomador");
    t.RazaoSocial = Str("RazaoSocialTomador");
    t.Contato.Email = Str("EmailTomador");
    NFSe.OutrasInformacoes = Str("Discriminacao");
  }
  // Stands outside the test above, so it runs even when there is no "RPS" group.
  LerItemListaServico();

  // A level 2 search, continuing from the "RPS" group. It has to come before the level 1 searches
  // below, which move the reader to another place.
  if (Extrai(2, "EnderecoTomador")) {
    TEndereco& e = NFSe.Tomador.Endereco;
    e.Endereco = Str("Logradouro");
    e.Numero = Str("NumeroEndereco");
    e.Complemento = Str("Complemento");
    e.Bairro = Str("Bairro");
    e.UF = Str("UF");
    // The city is stored as a code; unlike the note's reader, this one does not look up its name.
    e.CodigoMunicipio = Str("Cidade");
    e.CEP = Str("CEP");
  }
  // The key and the taker's document are looked for in the whole text.
  if (Extrai(1, "ChaveRPS")) {
    NFSe.Prestador.InscricaoMunicipal = Str("InscricaoPrestador");
    NFSe.IdentificacaoRps.Serie = Str("SerieRPS");
    NFSe.IdentificacaoRps.Tipo = trRPS;
    NFSe.IdentificacaoRps.Numero = Str("NumeroRPS");
    // The RPS has no number of a note yet, so the digits of its own number give the identifier.
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero);
  }
  if (Extrai(1, "CPFCNPJTomador")) NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
  return true;
}

// Reads the fields of the note itself first and its inner groups afterwards, since entering a
// group changes where Str looks. Once the note is found the answer is true, whichever inner groups
// are missing.
bool TNFSeR::LerNFSe_SP() {
  // "CompNfse" is tried after "NFe" has failed. With neither, the answer is false and the note is
  // left untouched.
  if (!Extrai(1, "NFe") && !Extrai(1, "CompNfse")) return false;
  const double escala = Provedor == proSP ? 100 : 1;
  // The layout carries no reception time: the moment of reading stands for it.
  NFSe.dhRecebimento = dfe::Agora();
  NFSe.Protocolo = Str("NumeroLote");
  NFSe.NumeroLote = Str("NumeroLote");
  NFSe.DataEmissao = DataHora("DataEmissaoNFe");
  NFSe.DataEmissaoRps = Data("DataEmissaoRPS");
  // A capital "C" is required here, while the RPS reader takes either case.
  const bool cancelada = Str("StatusNFe") == "C";
  NFSe.Status = cancelada ? srCancelado : srNormal;
  NFSe.Cancelada = cancelada ? snSim : snNao;
  NFSe.TipoTributacaoRPS = lr::Converte(pnfsConversao::StrToTTributacaoRPS, Str("TributacaoNFe"));
  // "0" means outside the Simples; any other text, the empty one included, gives snSim.
  NFSe.OptanteSimplesNacional = Str("OpcaoSimples") == "0" ? snNao : snSim;
  // Scaled once and then used for both sets of values, so that they agree: 0.05 in São Paulo is 5
  // in each.
  const double aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe2, "AliquotaServicos")) * escala;
  TValoresNfse& vn = NFSe.ValoresNfse;
  // The service value fills the net and the base here; the same tag is read again for the
  // service's own values below.
  vn.ValorLiquidoNfse = Moeda("ValorServicos");
  vn.BaseCalculo = Moeda("ValorServicos");
  vn.Aliquota = aliquota;
  vn.ValorIss = Moeda("ValorISS");
  // The code has to be in place before LerItemListaServico is called below.
  NFSe.Servico.ItemListaServico = Str("CodigoServico");
  NFSe.Servico.Discriminacao = Str("Discriminacao");
  LerItemListaServico();

  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Moeda("ValorServicos");
  v.BaseCalculo = Moeda("ValorServicos");
  v.Aliquota = aliquota;
  v.ValorIss = Moeda("ValorISS");
  v.ValorPis = Moeda("ValorPis");
  v.ValorCofins = Moeda("ValorCofins");
  v.ValorInss = Moeda("ValorInss");
  v.ValorIr = Moeda("ValorIr");
  v.ValorCsll = Moeda("ValorCsll");
  // The exact text "false" means not withheld, and anything else counts as withheld. The RPS
  // reader tests the other way round, for "true".
  v.IssRetido = Str("ISSRetido") == "false" ? stNormal : stRetencao;
  // Receives the values just filled, so it stays after them.
  lr::LiquidoSemRetencoes(v);

  // The names and e-mails belong to the note itself, so they are read before the first inner group
  // is entered.
  NFSe.PrestadorServico.RazaoSocial = Str("RazaoSocialPrestador");
  NFSe.PrestadorServico.Contato.Email = Str("EmailPrestador");
  NFSe.Tomador.RazaoSocial = Str("RazaoSocialTomador");
  NFSe.Tomador.Contato.Email = Str("EmailTomador");

  TIdentificacaoPrestador& prestador = NFSe.PrestadorServico.IdentificacaoPrestador;
  if (Extrai(2, "ChaveNFe")) {
    prestador.InscricaoMunicipal = Str("InscricaoPrestador");
    NFSe.Numero = Str("NumeroNFe");
    NFSe.CodigoVerificacao = Str("CodigoVerificacao");
  }
  if (Extrai(2, "ChaveRPS")) {
    // Both keys carry the provider's registration; when both are present, the one in the RPS key
    // replaces the one in the note key.
    prestador.InscricaoMunicipal = Str("InscricaoPrestador");
    NFSe.IdentificacaoRps.Numero = Str("NumeroRPS");
    NFSe.IdentificacaoRps.Serie = Str("SerieRPS");
    NFSe.IdentificacaoRps.Tipo = trRPS;
    // An identifier already set is kept; the RPS gives one when there is none.
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }
  // A provider known by its CPF is not read.
  if (Extrai(2, "CPFCNPJPrestador")) prestador.Cnpj = Str("CNPJ");
  if (Extrai(2, "EnderecoPrestador")) {
    TEndereco& e = NFSe.PrestadorServico.Endereco;
    e.TipoLogradouro = Str("TipoLogradouro");
    e.Endereco = Str("Logradouro");
    e.Numero = Str("NumeroEndereco");
    e.Complemento = Str("ComplementoEndereco");
    e.Bairro = Str("Bairro");
    e.CodigoMunicipio = Str("Cidade");
    e.UF = Str("UF");
    e.CEP = Str("CEP");
    // "Cidade" holds a code, so the name is looked up from it; the code has to be read first.
    e.xMunicipio = pnfsConversao::CodigoIBGEToNomeUF(lr::InteiroOuZero(e.CodigoMunicipio));
  }
  // The taker may be known by either document, so this call takes a CNPJ or a CPF, unlike the
  // provider's line above.
  if (Extrai(2, "CPFCNPJTomador")) NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Leitor.rCampoCNPJCPF();
  if (Extrai(2, "EnderecoTomador")) {
    TEndereco& e = NFSe.Tomador.Endereco;
    e.Endereco = Str("Logradouro");
    e.Numero = Str("NumeroEndereco");
    e.Complemento = Str("ComplementoEndereco");
    e.Bairro = Str("Bairro");
    e.CodigoMunicipio = Str("Cidade");
    e.UF = Str("UF");
    e.CEP = Str("CEP");
    // As for the provider, the city's name comes from the code read three lines before.
    e.xMunicipio = pnfsConversao::CodigoIBGEToNomeUF(lr::InteiroOuZero(e.CodigoMunicipio));
  }
  return true;
}

}  // namespace nfse::classic
