// The readers of the SMARAPD system: its RPS, one flat record of lower-case fields with the service items
// and the instalments as groups repeated through the whole text, and its returned note, whose issuer is
// known only by the four letterhead lines it prints.

#include "engines/core/DFeException.h"
#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

#include <charconv>

namespace nfse::classic {

namespace {

// An instalment number is a whole number; anything else, nothing included, stops the reading.
int NumeroDaParcelaSmarapd(const std::string& texto) {
  // from_chars takes neither leading blanks nor a plus sign and does not throw. "007" gives 7.
  int v = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  // Comparing `fim` with the end refuses a number followed by something else: "3/4" stops at the
  // bar. A number too large for int is refused through `erro`.
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size())
    throw dfe::EConversao("'" + texto + "' não é um número de parcela válido (campo numfatura)");
  return v;
}

// Multiplies an amount by a quantity or by a rate already divided by 100: 300.00 by 0.05 is 15.00.
// The product passes through double before it becomes Currency again.
Currency VezesSmarapd(Currency a, double b) { return Currency::FromDouble(a.ToDouble() * b); }

// Up to `n` characters from position `p` (from 1; below 1 counts as 1), trimmed; nothing for n of 0 or less.
std::string CopiaSmarapd(const std::string& s, long p, long n) {
  // The test of `p` against the size keeps substr from throwing. A count that runs past the end is
  // harmless, since substr cuts it; the callers use this to say "up to the end".
  if (p < 1) p = 1;
  if (n <= 0 || p > static_cast<long>(s.size())) return {};
  return std::string(qv::text::Apara(std::string_view(s).substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n))));
}

// The position (from 1) of the first `de`, 0 when absent.
long PosicaoSmarapd(const std::string& s, std::string_view de) {
  const std::size_t i = s.find(de);
  // One is added because the positions here count from 1, which leaves 0 free to mean absent.
  return i == std::string::npos ? 0 : static_cast<long>(i) + 1;
}

// The letterhead's lines: "street, number - district", "... - city - UF" and the registrations, the
// municipal one from the 23rd character up to the document's label.
void LetreiroSmarapd(TDadosPrestador& p, std::string linha2, std::string linha3, std::string linha4) {
  // For "Rua A, 10 - Centro" the comma is at 6 and the hyphen at 11. The street is the first 5
  // characters, the number the 4 from position 7, trimmed to "10", and the district what follows
  // the hyphen, "Centro".
  linha2 = std::string(qv::text::Apara(linha2));
  const long c = PosicaoSmarapd(linha2, ",");
  const long h = PosicaoSmarapd(linha2, "-");
  const long n2 = static_cast<long>(linha2.size());
  p.Endereco.Endereco = CopiaSmarapd(linha2, 1, c - 1);
  p.Endereco.Numero = CopiaSmarapd(linha2, c + 1, h - c - 1);
  // The count is larger than what remains after the hyphen, so the copy reaches the end of the
  // line.
  p.Endereco.Bairro = CopiaSmarapd(linha2, h + 1, n2 - 1);
  p.Endereco.Complemento.clear();

  linha3 = std::string(qv::text::Apara(linha3));
  // Drops everything up to the first hyphen. "X - Campinas - SP" becomes "Campinas - SP", where
  // the next hyphen, at 10, parts the city from the state.
  linha3 = CopiaSmarapd(linha3, PosicaoSmarapd(linha3, "-") + 1, static_cast<long>(linha3.size()) - 1);
  const long h3 = PosicaoSmarapd(linha3, "-");
  p.Endereco.xMunicipio = CopiaSmarapd(linha3, 1, h3 - 1);
  p.Endereco.UF = CopiaSmarapd(linha3, h3 + 1, static_cast<long>(linha3.size()) - 1);

  linha4 = std::string(qv::text::Apara(linha4));
  const long k = PosicaoSmarapd(linha4, "CPF/CNPJ:");
  // Takes characters 23 to k - 2. With the label at 35 that is 11 characters, 23 to 33. Without
  // the label k is 0, the count is negative and the registration stays empty.
  p.IdentificacaoPrestador.InscricaoMunicipal = CopiaSmarapd(linha4, 23, k - 24);
  // The label has 9 characters, so k + 10 also steps over the one after the colon: with the label
  // at 35 the document begins at 45.
  p.IdentificacaoPrestador.Cnpj = CopiaSmarapd(linha4, k + 10, static_cast<long>(linha4.size()) - 1);
  p.Contato.Telefone.clear();
}

}  // namespace

// Reads the flat fields first, while the current group is the whole text, and the repeated groups
// afterwards, because Extrai narrows what Str and Moeda see. The totals are worked out last, from
// the sums the item loop leaves.
bool TNFSeR::LerRPS_SMARAPD() {
  Leitor.Grupo = Leitor.Arquivo;
  VersaoXML = "1";

  NFSe.IdentificacaoRps.Serie = Str("codseriedocumento");
  NFSe.IdentificacaoRps.Numero = Str("numerort");
  NFSe.DataEmissaoRps = DataVcto("dataemissaort");
  bool ok = false;
  NFSe.NaturezaOperacao = pnfsConversao::StrToNaturezaOperacao(ok, Str("codnaturezaoperacao"));
  NFSe.DataEmissao = DataVcto("dataemissao");
  // The competence in the schema's six digits ("052024") reads as the notes hold it, "05/2024".
  NFSe.Competencia = Str("fatorgerador");
  // Exactly six digits are rewritten: "052024" is cut into "05" and "2024". Any other form,
  // "05/2024" included, stays as it came.
  if (NFSe.Competencia.size() == 6 && qv::text::SoDigitos(NFSe.Competencia) == NFSe.Competencia)
    NFSe.Competencia = NFSe.Competencia.substr(0, 2) + "/" + NFSe.Competencia.substr(2);
  NFSe.OutrasInformacoes = Str("observacao");
  NFSe.Status = srNormal;
  NFSe.Cancelada = snNao;
  NFSe.IdentificacaoRps.Tipo = trRPS;
  // The record carries no note number: the RPS is known by its own.
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero);

  NFSe.Transportadora.xNomeTrans = Str("razaotransportadora");
  NFSe.Transportadora.xCpfCnpjTrans = Str("cpfcnpjtransportadora");
  NFSe.Transportadora.xEndTrans = Str("enderecotransportadora");
  // The one registration is stored in both places where the model keeps the provider's.
  const std::string im = Str("inscricaomunicipalemissor");
  NFSe.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = im;
  NFSe.Prestador.InscricaoMunicipal = im;

  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.InscricaoMunicipal = Str("inscricaomunicipaltomador");
  t.IdentificacaoTomador.InscricaoEstadual = Str("inscricaoestadualtomador");
  t.IdentificacaoTomador.CpfCnpj = Str("cpfcnpjtomador");
  t.RazaoSocial = Str("razaotomador");
  t.Endereco.TipoLogradouro.clear();
  t.Endereco.Endereco = Str("enderecotomador");
  t.Endereco.Numero = Str("numeroendereco");
  t.Endereco.Complemento.clear();
  t.Endereco.TipoBairro.clear();
  t.Endereco.Bairro = Str("bairrotomador");
  // The record has one field for the city, and it fills both the code and the name.
  const std::string cidade = Str("cidadetomador");
  t.Endereco.CodigoMunicipio = cidade;
  t.Endereco.xMunicipio = cidade;
  t.Endereco.UF = Str("estadotomador");
  t.Endereco.CEP = Str("ceptomador");
  t.Contato.Email = Str("emailtomador");
  t.Contato.Telefone = Str("fonetomador");

  TValores& v = NFSe.Servico.Valores;
  v.ValorPis = Moeda("pis");
  v.ValorCofins = Moeda("cofins");
  v.ValorInss = Moeda("inss");
  v.ValorIr = Moeda("irrf");
  v.ValorCsll = Moeda("csll");
  v.JustificativaDeducao = Str("descdeducoesconstrucao");
  v.ValorDeducoes = Moeda("totaldeducoesconstrucao");
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
  // Emptied so that the first item with a description can fill it in the loop below.
  NFSe.Servico.Discriminacao.clear();

  // Each item group carries the note's deduction and withholding again: the last group's stand.
  // The record has no rate of the note: its ISS is the sum of each item's at the item's rate.
  Currency iss;
  for (int k = 1; Extrai(1, "servico", k); ++k) {
    v.JustificativaDeducao = Str("descdeducoesconstrucao");
    v.ValorDeducoes = Moeda("totaldeducoesconstrucao");
    // The exact text "true" means withheld; anything else, the empty text included, does not.
    v.IssRetido = Str("impostoretido") == "true" ? stRetencao : stNormal;
    TItemServicoCollectionItem& item = NFSe.Servico.ItemServico.New();
    const std::string descricao = Str("descricao");
    if (NFSe.Servico.Discriminacao.empty()) NFSe.Servico.Discriminacao = descricao;
    item.Descricao = descricao;
    item.Quantidade = Moeda("quantidade");
    item.CodLCServ = Str("codatividade");
    item.ValorUnitario = Moeda("valorunitario");
    // The item's total is calculated, not read: 2 at 150.00 gives 300.00.
    item.ValorTotal = VezesSmarapd(item.ValorUnitario, item.Quantidade.ToDouble());
    item.Tributavel = snSim;
    item.Aliquota = Real3("aliquota");
    // Adds to what the field already holds, so the sum counts on a note that starts at zero.
    v.ValorServicos = v.ValorServicos + item.ValorTotal;
    // The rate is a percentage, hence the division. An item of 300.00 at 5 adds 15.00 and another
    // of 100.00 at 2 adds 2.00, which makes 17.00 of ISS.
    iss = iss + VezesSmarapd(item.ValorTotal, item.Aliquota / 100);
  }
  for (int k = 1; Extrai(1, "fatura", k); ++k) {
    TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
    // A bad number throws here, so the totals below are not reached.
    p.Parcela = NumeroDaParcelaSmarapd(Str("numfatura"));
    p.DataVencimento = DataVcto("vencimentofatura");
    p.Valor = Moeda("valorfatura");
  }
  // The groups are done: the reader is not left standing in the last one.
  Leitor.Grupo.clear();

  v.ValorIss = iss;
  // Services of 400.00 with deductions of 50.00 give 350.00. The federal withholdings read above
  // do not enter the subtraction. It has to follow the item loop, which fills both the services
  // and the deductions.
  v.ValorLiquidoNfse =
      v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

// Reads the returned note in the same order as the RPS: flat fields from the whole text, then the
// item groups, then the calculated totals. Here the rate belongs to the note, and the items bring
// their totals ready.
bool TNFSeR::LerNFSe_SMARAPD() {
  Leitor.Grupo = Leitor.Arquivo;
  VersaoXML = "1";

  NFSe.Numero = Str("NumeroNota");
  NFSe.CodigoVerificacao = Str("ChaveValidacao");
  NFSe.Protocolo = NFSe.CodigoVerificacao;
  // The one date read here serves as the date of the RPS, of the note and of its reception, and
  // below as the cancellation's too.
  const TDateTime emissao = DataHora("DataEmissao");
  NFSe.DataEmissaoRps = emissao;
  NFSe.DataEmissao = emissao;
  NFSe.dhRecebimento = emissao;
  NFSe.Competencia = Str("DataEmissao");
  bool ok = false;
  NFSe.NaturezaOperacao = pnfsConversao::StrToNaturezaOperacao(ok, Str("NaturezaOperacao"));
  NFSe.OutrasInformacoes = Str("Observacao");
  // Compared letter for letter: any other text, or none, gives a normal note.
  if (Str("SituacaoNf") == "Cancelada") {
    NFSe.Status = srCancelado;
    NFSe.Cancelada = snSim;
    NFSe.NfseCancelamento.DataHora = emissao;
  } else {
    NFSe.Status = srNormal;
    NFSe.Cancelada = snNao;
  }
  NFSe.IdentificacaoRps.Numero = Str("NumeroRps");
  NFSe.IdentificacaoRps.Tipo = trRPS;
  // The note's number gives the identifier, where the RPS reader uses the RPS number.
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.Numero);

  NFSe.PrestadorServico.RazaoSocial = Str("TimbreContribuinteLinha1");
  // The first line was stored whole as the provider's name; the other three are taken apart by
  // position, so the address and registrations depend on their punctuation.
  LetreiroSmarapd(NFSe.PrestadorServico, Str("TimbreContribuinteLinha2"), Str("TimbreContribuinteLinha3"),
                  Str("TimbreContribuinteLinha4"));

  TDadosTomador& t = NFSe.Tomador;
  t.IdentificacaoTomador.InscricaoMunicipal = Str("ClienteInscricaoMunicipal");
  t.IdentificacaoTomador.CpfCnpj = Str("ClienteCNPJCPF");
  t.RazaoSocial = Str("ClienteNomeRazaoSocial");
  t.Endereco.TipoLogradouro.clear();
  t.Endereco.Endereco = Str("ClienteEndereco");
  t.Endereco.Numero = Str("ClienteNumeroLogradouro");
  t.Endereco.Complemento.clear();
  t.Endereco.TipoBairro.clear();
  t.Endereco.Bairro = Str("ClienteBairro");
  // No code for the city is read from this note: "0" stands in its place and the name comes from
  // "ClienteCidade".
  t.Endereco.CodigoMunicipio = "0";
  t.Endereco.xMunicipio = Str("ClienteCidade");
  t.Endereco.UF = Str("ClienteUF");
  t.Endereco.CEP = Str("ClienteCEP");
  t.Contato.Email = Str("ClienteEmail");
  // Two tags may hold the telephone. They are joined without a separator, so with one of them
  // empty the other stands alone.
  t.Contato.Telefone = Str("ClienteFone") + Str("TelefoneTomador");

  // The same activity code serves as the CNAE and, below, as the municipal taxation code.
  const std::string atividade = Str("CodigoAtividade");
  NFSe.Servico.CodigoCnae = atividade;
  NFSe.Servico.CodigoMunicipio.clear();
  TValores& v = NFSe.Servico.Valores;
  // The note's rate has to be read before the loop: inside an "ITENS" group the same name gives
  // the item's rate.
  v.Aliquota = Real3("Aliquota");
  if (Str("ImpostoRetido") == "true") {
    v.IssRetido = stRetencao;
    // The withheld amount is read just in this case; otherwise the field is left as it was.
    v.ValorIssRetido = Moeda("ISSQNCliente");
  } else {
    v.IssRetido = stNormal;
  }
  v.ValorPis = Moeda("Pis");
  v.ValorCofins = Moeda("Cofins");
  v.ValorInss = Moeda("Inss");
  v.ValorIr = Moeda("Irrf");
  v.ValorCsll = Moeda("Csll");
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Currency();
  NFSe.Servico.Discriminacao.clear();
  NFSe.Servico.CodigoTributacaoMunicipio = atividade;
  NFSe.MotivoCancelamento.clear();
  NFSe.IntermediarioServico.CpfCnpj.clear();

  for (int k = 1; Extrai(1, "ITENS", k); ++k) {
    TItemServicoCollectionItem& item = NFSe.Servico.ItemServico.New();
    const std::string descricao = Str("Servico");
    if (NFSe.Servico.Discriminacao.empty()) NFSe.Servico.Discriminacao = descricao;
    item.Descricao = descricao;
    item.Quantidade = Moeda("Quantidade");
    item.ValorUnitario = Moeda("ValorUnitario");
    // Read as the document gives it; the RPS reader multiplies quantity by price instead.
    item.ValorTotal = Moeda("ValorTotal");
    item.Tributavel = snSim;
    item.Aliquota = Real3("Aliquota");
    v.ValorServicos = v.ValorServicos + item.ValorTotal;
  }
  Leitor.Grupo.clear();

  // The note's rate is applied to the sum of the items, so the loop must have ended: 1000.00 at 3
  // gives 30.00. The rates of the items play no part in it.
  v.ValorIss = VezesSmarapd(v.ValorServicos, v.Aliquota / 100);
  // With services of 1000.00, 30.00 of ISS withheld and no deduction or discount, the net is
  // 970.00.
  v.ValorLiquidoNfse =
      v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorLiquidoNfse;
  return true;
}

}  // namespace nfse::classic
