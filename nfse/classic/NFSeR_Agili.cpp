// The readers of the Agili system: its RPS, the declaration with the service list and the taker; and its
// note, which carries the declaration that was sent beside its own groups. Version 1.00 writes its codes
// as negative numbers inside "Codigo" groups; the later versions write the plain ABRASF codes.

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

#include <initializer_list>
#include <utility>

namespace nfse::classic {

namespace lr = leitura;
namespace pc = pnfsConversao;

namespace {

// In these groups "1" means yes and "0" no, in every version. The helpers below are for the
// negative codes.
TnfseSimNao SimNaoAgili(std::string_view t) { return lr::DaLista(t, {std::pair{"1", snSim}, std::pair{"0", snNao}}); }

// Two codes share one result: "-2" and "-3" both give rtPrestador, so the code that was sent can't
// be rebuilt from the enum alone.
TnfseResponsavelRetencao ResponsavelAgili(std::string_view t) {
  return lr::DaLista(t, {std::pair{"-1", ptTomador}, std::pair{"-2", rtPrestador}, std::pair{"-3", rtPrestador}});
}

// The list has no "-3". That text gets whatever DaLista gives for an unlisted value, as does an
// empty one when the group has no "Codigo".
TnfseRegimeEspecialTributacao RegimeAgili(std::string_view t) {
  return lr::DaLista(t, {std::pair{"-1", retNenhum}, std::pair{"-2", retEstimativa}, std::pair{"-4", retCooperativa},
                          std::pair{"-5", retMicroempresarioIndividual},
                          std::pair{"-6", retMicroempresarioEmpresaPP}});
}

TnfseExigibilidadeISS ExigibilidadeAgili(std::string_view t) {
  return lr::DaLista(t, {std::pair{"-1", exiExigivel}, std::pair{"-2", exiNaoIncidencia}, std::pair{"-3", exiIsencao},
                          std::pair{"-4", exiExportacao}, std::pair{"-5", exiImunidade},
                          std::pair{"-6", exiSuspensaDecisaoJudicial},
                          std::pair{"-7", exiSuspensaProcessoAdministrativo}});
}

// Only three codes are listed: "-2", "-4" and "-5". LerIdentificacaoRpsAgili uses this table for
// version 1.00 and the ABRASF conversion for the others.
TnfseTipoRPS TipoRpsAgili(std::string_view t) {
  return lr::DaLista(t, {std::pair{"-2", trRPS}, std::pair{"-4", trNFConjugada}, std::pair{"-5", trCupom}});
}

}  // namespace

// Tries the deeper level first and the other one only if that fails, so a group is found whether
// or not an extra wrapper surrounds it. The group left for the next Str calls is the one that
// matched.
bool TNFSeR::ExtraiAgili(int nivel, int senao, std::string_view tag) { return Extrai(nivel, tag) || Extrai(senao, tag); }

// Adds one item per "DadosServico" and hands back through its references what the declaration
// needs later: the activity code, the list item and the sum of the lines' values. The caller
// passes them empty or zero, and without a "ListaServico" they stay so.
void TNFSeR::LerServicosAgili(bool rps, std::string& cnae, std::string& item, Currency& soma) {
  if (!Extrai(1, "ListaServico")) return;
  // The index starts at 1 and the first missing "DadosServico" ends the loop.
  for (int i = 1; Extrai(2, "DadosServico", i); ++i) {
    TItemServicoCollectionItem& s = NFSe.Servico.ItemServico.New();
    s.Descricao = Str("Discriminacao");
    s.Discriminacao = s.Descricao;
    s.ValorServicos = Moeda("ValorServico");
    // The note's reader compares this sum with the declared value to tell totals from unit prices.
    soma += s.ValorServicos;
    s.DescontoIncondicionado = Moeda("ValorDesconto");
    const dfe::Variant q = Leitor.rCampo(dfeConversao::tcDe6, "Quantidade");
    // A missing or non-numeric quantity becomes zero instead of failing the conversion. The note's
    // reader therefore checks for zero before it divides.
    s.Quantidade = q.IsNumeric() ? q.AsCurrency() : Currency();
    // cnae and item are overwritten on each pass, so with several lines the last one supplies the
    // service's codes. cnae stays empty outside version 1.00.
    if (VersaoNFSe == ve100) cnae = Str("CodigoCnae");
    item = Str("ItemLei116");
    // The RPS passes its item through CodigoDoItem, while the note keeps the text as it was read.
    s.CodLCServ = rps ? lr::CodigoDoItem(item) : item;
  }
}

// Moves the reader to "IdentificacaoRps", so the caller must first read what it needs from "Rps"
// itself, such as the issue date. On false the identification is left untouched.
bool TNFSeR::LerIdentificacaoRpsAgili() {
  if (!Extrai(3, "IdentificacaoRps")) return false;
  NFSe.IdentificacaoRps.Numero = Str("Numero");
  NFSe.IdentificacaoRps.Serie = Str("Serie");
  NFSe.IdentificacaoRps.Tipo = VersaoNFSe == ve100 ? TipoRpsAgili(Str("Tipo"))
                                                    : lr::Converte(pc::StrToTipoRPS, Str("Tipo"));
  return true;
}

// Expects the declaration to be the current group, because the economic activity is read from it;
// cnae and item come from the service list, read earlier.
void TNFSeR::LerServicoDaListaAgili(const std::string& cnae, const std::string& item) {
  NFSe.Servico.CodigoTributacaoMunicipio = Str("CodigoAtividadeEconomica");
  NFSe.Servico.CodigoCnae = cnae;
  NFSe.Servico.ItemListaServico = item;
  // The description is looked up by digits alone: an item "1.05" is searched as "105".
  // TabServicosExt chooses whether the text comes from the table file or from the other
  // conversion.
  const std::string codigo = qv::text::SoDigitos(item);
  NFSe.Servico.xItemListaServico =
      TabServicosExt ? pc::DescricaoServicoDoArquivoTab(codigo) : pc::CodigoItemServicoToDescricao(codigo);
}

// Works from the outer groups inwards: the service list, the code groups of version 1.00, the
// declaration's own fields, then the RPS, the provider and the taker. Str reads the group
// extracted last, so a field moved below a later extraction would be looked for in the wrong
// group. The result is true even when groups are missing; their fields then keep the values they
// had.
bool TNFSeR::LerRPS_Agili() {
  const bool v1 = VersaoNFSe == ve100;
  std::string cnae, item;
  Currency soma;
  LerServicosAgili(true, cnae, item, soma);
  // Version 1.00 keeps these codes in groups of their own, which must be read before the
  // declaration becomes the current group. Later versions have them as plain fields of the
  // declaration, read further down.
  if (v1) {
    if (Extrai(1, "ResponsavelISSQN")) NFSe.Servico.ResponsavelRetencao = ResponsavelAgili(Str("Codigo"));
    if (Extrai(1, "RegimeEspecialTributacao")) NFSe.RegimeEspecialTributacao = RegimeAgili(Str("Codigo"));
    if (Extrai(1, "ExigibilidadeISSQN")) NFSe.Servico.ExigibilidadeISS = ExigibilidadeAgili(Str("Codigo"));
    if (Extrai(1, "MunicipioIncidencia")) {
      NFSe.Servico.MunicipioIncidencia = Inteiro("CodigoMunicipioIBGE");
      NFSe.Servico.CodigoMunicipio = std::to_string(NFSe.Servico.MunicipioIncidencia);
      NFSe.Servico.CodigoPais = 1058;
    }
  }
  // From here to the "Rps" group all fields come from the declaration. Without it only the list
  // and the groups above have been filled, and the reading still counts as done.
  if (!ExtraiAgili(2, 1, "InfDeclaracaoPrestacaoServico")) return true;
  NFSe.OptanteSimplesNacional = SimNaoAgili(Str("OptanteSimplesNacional"));
  if (v1) {
    NFSe.NfseSubstituida = Str("NfseSubstituida");
    NFSe.IncentivadorCultural = SimNaoAgili(Str("IncentivoFiscal"));
  } else {
    NFSe.RegimeEspecialTributacao = lr::Converte(pc::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
    NFSe.Servico.ResponsavelRetencao = lr::Converte(pc::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
    NFSe.Servico.ExigibilidadeISS = lr::Converte(pc::StrToExigibilidadeISS, Str("ExigibilidadeIss"));
    NFSe.Servico.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
    NFSe.Servico.CodigoMunicipio = std::to_string(NFSe.Servico.MunicipioIncidencia);
  }
  NFSe.Producao = SimNaoAgili(Str("Producao"));
  LerServicoDaListaAgili(cnae, item);
  TValores& v = NFSe.Servico.Valores;
  // The versions differ in several element names but fill the same fields; each conditional name
  // below follows this pattern.
  NFSe.Servico.NumeroProcesso = Str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
  v.ValorServicos = Moeda("ValorServicos");
  v.DescontoIncondicionado = Moeda("ValorDescontos");
  v.ValorPis = Moeda("ValorPis");
  v.ValorCofins = Moeda("ValorCofins");
  v.ValorInss = Moeda("ValorInss");
  v.ValorIr = Moeda(v1 ? "ValorIrrf" : "ValorIr");
  v.ValorCsll = Moeda("ValorCsll");
  v.valorOutrasRetencoes = Moeda("ValorOutrasRetencoes");
  v.BaseCalculo = Moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
  v.Aliquota = Real3(v1 ? "AliquotaISSQN" : "Aliquota");
  v.ValorIss = Moeda3(v1 ? "ValorISSQNCalculado" : "ValorIss");
  // The withheld amount is the whole ISS or nothing, so ValorIss must be set first. With an ISS of
  // 50.00, the flag "1" gives 50.00 withheld and "0" gives zero.
  v.ValorIssRetido = SimNaoAgili(Str(v1 ? "ISSQNRetido" : "IssRetido")) == snSim ? v.ValorIss : Currency();
  v.ValorLiquidoNfse = Moeda("ValorLiquido");
  if (v1) NFSe.OutrasInformacoes = Str("Observacao");

  if (ExtraiAgili(3, 2, "Rps")) {
    // Both dates come from the same element, since an RPS has no separate note date here.
    NFSe.DataEmissaoRps = Data("DataEmissao");
    NFSe.DataEmissao = Data("DataEmissao");
    // The ID is built from the number and series, so it is set only when the identification was
    // found.
    if (LerIdentificacaoRpsAgili()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }
  // The same three values go to PrestadorServico and to Prestador, which must stay equal.
  if (ExtraiAgili(3, 2, "IdentificacaoPrestador")) {
    TIdentificacaoPrestador& p = NFSe.PrestadorServico.IdentificacaoPrestador;
    p.InscricaoMunicipal = Str("InscricaoMunicipal");
    p.ChaveAcesso = Str("ChaveDigital");
    p.Cnpj = Str("Cnpj");
    NFSe.Prestador.InscricaoMunicipal = p.InscricaoMunicipal;
    NFSe.Prestador.ChaveAcesso = p.ChaveAcesso;
    NFSe.Prestador.Cnpj = p.Cnpj;
  }
  if (!ExtraiAgili(3, 2, "DadosTomador")) return true;
  TDadosTomador& t = NFSe.Tomador;
  // The name, state registration and address are read straight from "DadosTomador", before the
  // nested groups below replace it as the current one.
  t.RazaoSocial = Str("RazaoSocial");
  t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
  LerEnderecoAgili(t.Endereco, "CodigoMunicipioIBGE");
  lr::UfDoTomador(NFSe);
  lr::NomearMunicipio(t.Endereco);
  if (ExtraiAgili(4, 3, "IdentificacaoTomador")) {
    t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
    if (ExtraiAgili(5, 4, "CpfCnpj")) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpjAgili();
  }
  if (ExtraiAgili(4, 3, "Contato")) {
    t.Contato.Telefone = Str("Telefone");
    t.Contato.Email = Str("Email");
  }
  return true;
}

// Reads from whatever group is current and extracts none itself, so it must be called before any
// nested group is opened. The caller names the municipality element because it differs between
// versions and between the RPS and the note.
void TNFSeR::LerEnderecoAgili(TEndereco& e, std::string_view tagMunicipio) {
  e.TipoLogradouro = Str("TipoLogradouro");
  e.Endereco = Str("Logradouro");
  e.Numero = Str("Numero");
  e.Complemento = Str("Complemento");
  e.Bairro = Str("Bairro");
  e.CodigoMunicipio = lr::CompletarMunicipio(Str(tagMunicipio));
  e.UF = Str("Uf");
  e.CEP = Str("Cep");
}

// The CPF wins when both are present; with neither, the result is empty.
std::string TNFSeR::CpfOuCnpjAgili() {
  const std::string cpf = Str("Cpf");
  return cpf.empty() ? Str("Cnpj") : cpf;
}

// Opens the declaration twice. The first time only takes the total needed to interpret the service
// list; the second reads the rest, after the note's own groups have moved the reader elsewhere.
// Missing groups are skipped and the result is true regardless.
bool TNFSeR::LerNFSe_Agili() {
  const bool v1 = VersaoNFSe == ve100;
  // The group goes by either of two names, the "Inf" one being tried first. Each call makes it
  // current again.
  const auto declaracao = [this] {
    return Extrai(1, "InfDeclaracaoPrestacaoServico") || Extrai(1, "DeclaracaoPrestacaoServico");
  };
  TValores& v = NFSe.Servico.Valores;
  // Must come before the list is interpreted, as the comparison below needs the declared total.
  if (declaracao()) v.ValorServicos = Moeda("ValorServicos");

  std::string cnae, item;
  Currency soma;
  const bool comLista = Extrai(1, "ListaServico");
  LerServicosAgili(false, cnae, item, soma);
  if (comLista) {
    // The list's values are totals when they add up to the declaration's value, unit prices otherwise.
    const bool totais = v.ValorServicos == soma;
    for (int i = 0; i < NFSe.Servico.ItemServico.Count(); ++i) {
      TItemServicoCollectionItem& s = NFSe.Servico.ItemServico.Items(i);
      // With 300.00 declared, lines of 100.00 and 200.00 add up and are totals; the second, at
      // quantity 2, gets a unit price of 100.00. A single line of 100.00 at quantity 3 doesn't add
      // up, so it is a unit price and its total becomes 300.00.
      if (totais) {
        s.ValorTotal = s.ValorServicos;
        // A zero quantity, which is also what a missing one reads as, gives a zero unit price
        // instead of a division by zero.
        s.ValorUnitario = s.Quantidade == Currency() ? Currency() : s.ValorServicos / s.Quantidade;
      } else {
        s.ValorUnitario = s.ValorServicos;
        s.ValorTotal = s.ValorUnitario * s.Quantidade;
      }
    }
  }

  if (Extrai(1, "Nfse")) {
    NFSe.Numero = Str("Numero");
    NFSe.CodigoVerificacao = Str("CodigoAutenticidade");
    NFSe.DataEmissao = DataHora("DataEmissao");
    // Version 2.00 has these two fields in the note's group; version 1.00 has them in the
    // declaration, where they are read below.
    if (VersaoNFSe == ve200) {
      NFSe.NfseSubstituida = Str("NfseSubstituida");
      NFSe.OutrasInformacoes = Str("Observacao");
    }
  }
  if (Extrai(1, "SituacaoNfse")) {
    NFSe.Situacao = Str("Codigo");
    // Only two codes change the cancellation flag: -8 clears it and -2 sets it and brings the
    // reason. With another code the flag keeps its value, and Situacao still holds the text read.
    const int situacao = dfe::ParaInteiro(dfe::Variant(NFSe.Situacao));
    if (situacao == -8) {
      NFSe.Cancelada = snNao;
    } else if (situacao == -2) {
      NFSe.Cancelada = snSim;
      NFSe.MotivoCancelamento = Str("MotivoCancelamento");
    }
  }
  if (Extrai(1, "IdentificacaoOrgaoGerador")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = Str("Uf");
  }
  if (Extrai(1, "DadosPrestador")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("RazaoSocial");
    p.NomeFantasia = Str("NomeFantasia");
    // The address lies directly in "DadosPrestador", so it is read before "Contato" is extracted.
    LerEnderecoAgili(p.Endereco, v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
    p.Endereco.CodigoPais = Inteiro(v1 ? "CodigoPaisBacen" : "CodigoPais");
    lr::NomearMunicipio(p.Endereco);
    if (Extrai(2, "Contato")) {
      p.Contato.Telefone = Str("Telefone");
      p.Contato.Email = Str("Email");
    }
  }
  TIdentificacaoPrestador& ip = NFSe.PrestadorServico.IdentificacaoPrestador;
  if (Extrai(1, "IdentificacaoPrestador")) {
    // The note never gives the digital key back.
    ip.ChaveAcesso = std::string(32, '*');
    ip.InscricaoMunicipal = Str("InscricaoMunicipal");
    ip.Cnpj = Str("Cnpj");
    // The direct "Cnpj" comes first; only when it is empty is the "CpfCnpj" group opened, and
    // there the CPF precedes the CNPJ. The Cnpj field can therefore hold a CPF.
    if (ip.Cnpj.empty() && Extrai(5, "CpfCnpj")) {
      ip.Cnpj = Str("Cpf");
      if (ip.Cnpj.empty()) ip.Cnpj = Str("Cnpj");
    }
  }
  TIdentificacaoPrestador& pr = NFSe.Prestador;
  // Runs even without an "IdentificacaoPrestador" group and then copies what the identification
  // already held. When the group exists, the masked key is copied too.
  pr.Cnpj = ip.Cnpj;
  pr.InscricaoMunicipal = ip.InscricaoMunicipal;
  pr.Senha = ip.Senha;
  pr.FraseSecreta = ip.FraseSecreta;
  pr.cUF = ip.cUF;
  pr.InscricaoEstadual = ip.InscricaoEstadual;
  pr.ChaveAcesso = ip.ChaveAcesso;
  pr.Key = ip.Key;
  pr.Auth = ip.Auth;
  pr.RequestId = ip.RequestId;
  pr.Resposta = ip.Resposta;

  // These groups lie outside the declaration, so they are read before it is opened again. For
  // version 1.00 the block below doesn't touch these fields.
  if (v1) {
    if (Extrai(1, "RegimeEspecialTributacao")) NFSe.RegimeEspecialTributacao = RegimeAgili(Str("Codigo"));
    if (Extrai(1, "ResponsavelISSQN")) NFSe.Servico.ResponsavelRetencao = ResponsavelAgili(Str("Codigo"));
    if (Extrai(1, "ExigibilidadeISSQN")) NFSe.Servico.ExigibilidadeISS = ExigibilidadeAgili(Str("Codigo"));
    if (Extrai(1, "MunicipioIncidencia")) {
      NFSe.Servico.MunicipioIncidencia = Inteiro("CodigoMunicipioIBGE");
      NFSe.Servico.CodigoMunicipio = std::to_string(NFSe.Servico.MunicipioIncidencia);
    }
  }

  if (declaracao()) {
    if (v1) {
      NFSe.NfseSubstituida = Str("NfseSubstituida");
    } else {
      NFSe.RegimeEspecialTributacao =
          lr::Converte(pc::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
      NFSe.Servico.ResponsavelRetencao = lr::Converte(pc::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
      NFSe.Servico.ExigibilidadeISS = ExigibilidadeAgili(Str("ExigibilidadeIss"));
      NFSe.Servico.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
      NFSe.Servico.CodigoMunicipio = std::to_string(NFSe.Servico.MunicipioIncidencia);
    }
    LerServicoDaListaAgili(cnae, item);
    NFSe.Servico.NumeroProcesso = Str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
    // ValoresNfse and the service's Valores are filled side by side. In version 1.00 their ISS
    // differs: the first takes the amount to be paid, the second the calculated one.
    TValoresNfse& vn = NFSe.ValoresNfse;
    vn.BaseCalculo = Moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
    vn.Aliquota = Real3(v1 ? "AliquotaISSQN" : "Aliquota");
    vn.ValorIss = Moeda(v1 ? "ValorISSQNRecolher" : "ValorIss");
    vn.ValorLiquidoNfse = Moeda("ValorLiquido");
    // The service lines carry no rate of their own in the list, so each gets the declaration's.
    for (int i = 0; i < NFSe.Servico.ItemServico.Count(); ++i) NFSe.Servico.ItemServico.Items(i).Aliquota = vn.Aliquota;
    v.ValorServicos = Moeda("ValorServicos");
    v.DescontoIncondicionado = Moeda("ValorDescontos");
    v.DescontoCondicionado = Currency();
    v.ValorDeducoes = Currency();
    v.ValorPis = Moeda("ValorPis");
    v.ValorCofins = Moeda("ValorCofins");
    v.ValorInss = Moeda("ValorInss");
    v.ValorCsll = Moeda("ValorCsll");
    v.OutrasRetencoes = Moeda("ValorOutrasRetencoes");
    v.ValorIr = Moeda(v1 ? "ValorIrrf" : "ValorIr");
    v.BaseCalculo = Moeda(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
    v.Aliquota = Real3(v1 ? "AliquotaISSQN" : "Aliquota");
    v.ValorIss = Moeda(v1 ? "ValorISSQNCalculado" : "ValorIss");
    v.ValorLiquidoNfse = Moeda("ValorLiquido");
    // Cleared first, so the two tests below need only handle the withheld case. Both copy
    // ValorIss, which must already be read.
    v.ValorIssRetido = Currency();
    if (v1 && SimNaoAgili(Str("ISSQNRetido")) == snSim) v.ValorIssRetido = v.ValorIss;
    if (VersaoNFSe == ve200 && SimNaoAgili(Str("IssRetido")) == snSim) v.ValorIssRetido = v.ValorIss;
    // A zero net value is worked out from the parts, so it must follow the withheld ISS. Services
    // of 1000.00 with a discount of 50.00, PIS 6.50, COFINS 30.00 and withheld ISS 50.00 give
    // 863.50.
    if (v.ValorLiquidoNfse == 0)
      v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.DescontoCondicionado - v.ValorPis -
                           v.ValorCofins - v.ValorIr - v.ValorInss - v.ValorCsll - v.OutrasRetencoes - v.ValorIssRetido;
    // A zero base is rebuilt likewise: 1000.00 less a discount of 50.00 gives 950.00, deductions
    // having been set to zero above.
    if (v.BaseCalculo == 0) v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
    // Taken from the issue date, so the "Nfse" group must have been read before this.
    NFSe.Competencia = dfe::FormatDateTime("mm/yyyy", NFSe.DataEmissao);
    NFSe.OptanteSimplesNacional = SimNaoAgili(Str("OptanteSimplesNacional"));
    if (v1) NFSe.OutrasInformacoes = Str("Observacao");
  }

  if (Extrai(2, "Rps")) {
    NFSe.DataEmissaoRps = Data("DataEmissao");
    LerIdentificacaoRpsAgili();
    // An ID that was already present is kept; the one built from the RPS only fills an empty one.
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }
  if (Extrai(2, "DadosTomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    LerEnderecoAgili(t.Endereco, v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
    lr::UfDoTomador(NFSe);
    lr::NomearMunicipio(t.Endereco);
    if (Extrai(2, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
      // Reached only inside "IdentificacaoTomador", so without that group the taker's document is
      // left as it was.
      if (Extrai(3, "CpfCnpj")) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpjAgili();
    }
    if (Extrai(2, "Contato")) {
      t.Contato.Telefone = Str("Telefone");
      t.Contato.Email = Str("Email");
    }
  }
  return true;
}

}  // namespace nfse::classic
