// The readers of the ABRASF layouts, versions 1 and 2: the RPS as it is sent and the NFS-e as the
// municipality returns it. The frame (NFSeR.cpp) has set the provider, read the note header and left the
// note's group as the reader's starting level.

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/ProvedorTracos.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

namespace lr = leitura;


// The conversion's success flag is dropped, so an unknown text takes whatever value the converter
// returns for it. Callers pass proNenhum for the general mapping or the current provider for its
// own codes.
TnfseSituacaoTributaria IssRetido(std::string_view texto, TnfseProvedor p) {
  bool ok = false;
  return pnfsConversao::StrToSituacaoTributaria(ok, texto, p);
}

// Quantity × unit value, exact, rounded half to even at the fourth decimal.
Currency Produto(Currency a, Currency b) {
  // Raw values carry the scale kEscala, so their product carries it twice and the divisor takes
  // both out: 3 units at 2.50 give 7.50. The cast comes before the multiplication so that it runs
  // in 128 bits and cannot overflow on large amounts.
  return Currency::ArredondaAbnt(static_cast<qv::data::Int128>(a.Raw()) * b.Raw(),
                                 static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala, 4);
}

// "Competencia" of proAdm: a year-month-day text turned round, then written as the month's name and year.
std::string CompetenciaPorExtenso(const std::string& lido) {
  std::string t = lido;
  // "2024-03-15" becomes "15/03/2024", and a time after the tenth character is dropped. The length
  // test keeps the cuts inside the text; a shorter one such as "2024-03" goes on as it is.
  if (t.find('-') != std::string::npos && t.size() >= 10) t = t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4);
  dfe::TDateTime d = 0;
  // A text that is no date must not stop the reading of the note: the error turns into date 0, and
  // the text is then returned just as it was read.
  try {
    d = lr::DataDoSistema(t);
  } catch (const std::exception&) {
    d = 0;
  }
  return d != 0 ? lr::TextoMesAno(d) : lido;
}

}  // namespace

// ---- Groups the layouts share ------------------------------------------------------------------

void TNFSeR::LerEndereco(TEndereco& e, FormaEndereco forma) {
  // Reads from the group the caller has just opened and assigns each field, so an earlier address
  // is overwritten even by empty texts. The postal code and country are left to the caller. With
  // any form but ComDescricao the street starts empty and comes from "Endereco".
  e.Endereco = forma == FormaEndereco::ComDescricao ? Str("EnderecoDescricao") : std::string();
  // The address group and the street inside it share the tag "Endereco", so the text read may
  // still hold the inner element; the helper takes the street out of it.
  if (e.Endereco.empty()) e.Endereco = lr::EnderecoAninhado(Str("Endereco"));
  e.Numero = Str("Numero");
  e.Complemento = Str("Complemento");
  e.Bairro = Str("Bairro");
  e.CodigoMunicipio = Str("CodigoMunicipio");
  // The fallbacks run from the usual tag to the rarer ones, each tried while the code is still
  // empty; the IBGE tag counts just for the form that asks for it.
  if (e.CodigoMunicipio.empty()) e.CodigoMunicipio = Str("Cidade");
  if (e.CodigoMunicipio.empty() && forma == FormaEndereco::ComCodigoIBGE) e.CodigoMunicipio = Str("CodigoMunicipioIBGE");
  e.UF = Str("Uf");
  if (e.UF.empty()) e.UF = Str("Estado");
}

// Second half of the taker's address. It needs LerEndereco to have run, because it works on the
// municipality code found there, and the reader must still stand in the taker's group for "Cep".
// The code is completed before the state and the municipality's name are settled, so both steps
// see the full code.
void TNFSeR::LerEnderecoDoTomador() {
  TEndereco& e = NFSe.Tomador.Endereco;
  e.CEP = Str("Cep");
  e.CodigoMunicipio = lr::CompletarMunicipio(e.CodigoMunicipio);
  lr::UfDoTomador(NFSe);
  lr::NomearMunicipio(e);
}

void TNFSeR::LerContato(TContato& c) {
  c.Telefone = Str("Telefone");
  c.Email = Str("Email");
}

// A CPF wins over a CNPJ; when neither is there the result is empty, which callers use to try
// another place.
std::string TNFSeR::CpfOuCnpj() {
  std::string r = Str("Cpf");
  return r.empty() ? Str("Cnpj") : r;
}

// ---- ABRASF v1 ----------------------------------------------------------------------------------

// The amounts of an ABRASF v1 service: the RPS also carries the total received; the returned note falls
// back to "AliquotaServicos", unscaled, for a rate it does not state.
void TNFSeR::LerValoresV1(TValores& v, bool rps, bool aliquotaX100) {
  // Expects the reader to stand in the "Valores" group. The caller derives the net amount and the
  // base afterwards where its layout needs it.
  v.ValorServicos = Moeda("ValorServicos");
  v.ValorDeducoes = Moeda("ValorDeducoes");
  if (rps) v.ValorTotalRecebido = Moeda("ValorTotalRecebido");
  v.ValorPis = Moeda("ValorPis");
  v.ValorCofins = Moeda("ValorCofins");
  v.ValorInss = Moeda("ValorInss");
  v.ValorIr = Moeda("ValorIr");
  v.ValorCsll = Moeda("ValorCsll");
  v.IssRetido = IssRetido(Str("IssRetido"), proNenhum);
  v.ValorIss = Moeda("ValorIss");
  v.OutrasRetencoes = Moeda("OutrasRetencoes");
  v.BaseCalculo = Moeda("BaseCalculo");
  // For systems that send the rate as a fraction: 0.05 becomes 5, the percentage kept in the note.
  v.Aliquota = Real3("Aliquota") * (aliquotaX100 ? 100 : 1);
  if (!rps && v.Aliquota == 0) v.Aliquota = Real3("AliquotaServicos");
  v.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
  v.ValorIssRetido = Moeda("ValorIssRetido");
  v.DescontoCondicionado = Moeda("DescontoCondicionado");
  v.DescontoIncondicionado = Moeda("DescontoIncondicionado");
}

bool TNFSeR::LerRPS_ABRASF_V1() {
  const ProvedorTracos& r = Regras();
  // A text without these groups is not an error: the method returns true and leaves the note as it
  // was. Levels are fixed here, with each child group one deeper than its parent, while the reader
  // of the returned note counts from FNivel.
  if (!Extrai(1, "Rps") || !Extrai(2, "InfRps")) return true;
  // The same element is read twice, once as a date for the RPS and once with its time for the
  // note. These header fields come before the first level 3 group is opened, since opening one
  // moves the reader away from them.
  NFSe.DataEmissaoRps = Data("DataEmissao");
  NFSe.DataEmissao = DataHora("DataEmissao");
  NFSe.NaturezaOperacao = lr::Converte(pnfsConversao::StrToNaturezaOperacao, Str("NaturezaOperacao"));
  NFSe.RegimeEspecialTributacao =
      lr::Converte(pnfsConversao::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
  NFSe.OptanteSimplesNacional = lr::Converte(pnfsConversao::StrToSimNao, Str("OptanteSimplesNacional"));
  NFSe.IncentivadorCultural = lr::Converte(pnfsConversao::StrToSimNao, Str("IncentivadorCultural"));
  NFSe.Status = lr::Converte(pnfsConversao::StrToStatusRPS, Str("Status"));
  NFSe.OutrasInformacoes = Str("OutrasInformacoes");

  // "Numero" and "Serie" also occur in the replaced RPS, and "Numero" in addresses, so each is
  // read after narrowing to its own group. The ID is built last because it comes from the
  // identification just filled.
  if (Extrai(3, "IdentificacaoRps")) {
    NFSe.IdentificacaoRps.Numero = Str("Numero");
    NFSe.IdentificacaoRps.Serie = Str("Serie");
    NFSe.IdentificacaoRps.Tipo = lr::Converte(pnfsConversao::StrToTipoRPS, Str("Tipo"));
    NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }
  if (Extrai(3, "RpsSubstituido")) {
    NFSe.RpsSubstituido.Numero = Str("Numero");
    NFSe.RpsSubstituido.Serie = Str("Serie");
    NFSe.RpsSubstituido.Tipo = lr::Converte(pnfsConversao::StrToTipoRPS, Str("Tipo"));
  }
  if (Extrai(3, "Servico")) {
    TDadosServico& s = NFSe.Servico;
    s.CodigoCnae = Str("CodigoCnae");
    s.CodigoTributacaoMunicipio = Str("CodigoTributacaoMunicipio");
    s.Discriminacao = Str("Discriminacao");
    s.Descricao.clear();
    s.CodigoMunicipio = Str("MunicipioPrestacaoServico");
    // The place where the service was rendered wins, and the general municipality code stands in
    // when it is missing. The code is completed after this choice, so both sources get the same
    // treatment.
    if (s.CodigoMunicipio.empty()) s.CodigoMunicipio = Str("CodigoMunicipio");
    LerItemListaServico();
    s.CodigoMunicipio = lr::CompletarMunicipio(s.CodigoMunicipio);
    if (Extrai(4, "Valores")) {
      LerValoresV1(s.Valores, true, r.aliquotaX100RpsV1);
    }
    if (r.itensServicoV1) {
      // Occurrences count from 1 and the loop ends at the first one not found. New appends the
      // line to the service and returns it for filling.
      for (int k = 1; Extrai(4, "ItensServico", k); ++k) {
        TItemServicoCollectionItem& i = s.ItemServico.New();
        i.Descricao = Str("Descricao");
        i.Quantidade = Moeda("Quantidade");
        i.ValorUnitario = Moeda("ValorUnitario");
        i.ValorTotal = Moeda("ValorTotal");
        // A total that is missing or zero is worked out from the line: 3 units at 10.50 give
        // 31.50. A stated total is kept.
        if (i.ValorTotal == 0) i.ValorTotal = Produto(i.Quantidade, i.ValorUnitario);
      }
    }
  }
  if (Extrai(3, "Prestador")) {
    NFSe.Prestador.Cnpj = Str("Cnpj");
    NFSe.Prestador.InscricaoMunicipal = Str("InscricaoMunicipal");
    // The CNPJ goes to both provider records, as code using either one expects to find it there.
    NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj = Str("Cnpj");
  }
  // The second tag is tried just when the first is not found, and whichever matches becomes the
  // current group for the reads below.
  if (Extrai(3, "Tomador") || Extrai(3, "TomadorServico")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
    LerEndereco(t.Endereco, FormaEndereco::SoEndereco);
    LerEnderecoDoTomador();
    if (Extrai(4, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
      if (Extrai(5, "CpfCnpj")) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
    }
    if (Extrai(4, "Contato")) LerContato(t.Contato);
  }
  if (Extrai(3, "IntermediarioServico")) {
    NFSe.IntermediarioServico.RazaoSocial = Str("RazaoSocial");
    NFSe.IntermediarioServico.InscricaoMunicipal = Str("InscricaoMunicipal");
    if (Extrai(4, "CpfCnpj")) {
      NFSe.IntermediarioServico.CpfCnpj = CpfOuCnpj();
    }
  }
  if (Extrai(3, "ConstrucaoCivil")) {
    NFSe.ConstrucaoCivil.CodigoObra = Str("CodigoObra");
    NFSe.ConstrucaoCivil.Art = Str("Art");
  }
  return true;
}

bool TNFSeR::LerNFSe_ABRASF_V1() {
  const ProvedorTracos& r = Regras();
  // FNivel is the level of the note's own group, so its children are at n + 1, their children at n
  // + 2, and so on. The method relies on it being set before the call.
  const int n = FNivel;
  using qv::text::SoDigitos;

  // These systems give the RPS number among the note's own fields, so it must be read before any
  // child group is opened. Series and type are not touched on this path. Here and below, an ID
  // already set is kept, and one is built from the identification just when it is empty.
  if (r.numeroRpsNoCabecalhoV1) {
    NFSe.IdentificacaoRps.Numero = Str("NumeroRps");
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  } else if (Extrai(n + 1, "IdentificacaoRps")) {
    NFSe.IdentificacaoRps.Numero = Str("Numero");
    NFSe.IdentificacaoRps.Serie = Str("Serie");
    NFSe.IdentificacaoRps.Tipo = lr::Converte(pnfsConversao::StrToTipoRPS, Str("Tipo"));
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
  }

  if (Extrai(n + 1, "Servico")) {
    TDadosServico& s = NFSe.Servico;
    LerItemListaServico();
    s.CodigoCnae = Str("CodigoCnae");
    s.CodigoTributacaoMunicipio = Str("CodigoTributacaoMunicipio");
    s.Discriminacao = Str("Discriminacao");
    s.Descricao.clear();
    // One tag or the other by rule, with no fallback between them, unlike the RPS reader above.
    s.CodigoMunicipio = Str(r.municipioPrestacaoNfseV1 ? "MunicipioPrestacaoServico" : "CodigoMunicipio");
    TValores& v = s.Valores;
    if (Extrai(n + 2, "Valores")) {
      LerValoresV1(v, false, r.aliquotaX100NfseV1);
    }
    // Placed outside the test above, so it runs even when there is no "Valores" group, and after
    // it, because the derivation works on the amounts just read.
    lr::DerivarLiquidoEBase(v);
    if (r.itensServicoV1) {
      for (int k = 1; Extrai(n + 2, "ItensServico", k); ++k) {
        TItemServicoCollectionItem& i = s.ItemServico.New();
        i.Descricao = Str("Descricao");
        // The quantity is read as a whole number here, and the line total is computed instead of
        // read: 4 units at 12.25 give 49.00.
        i.Quantidade = Currency::FromInt(Inteiro("Quantidade"));
        i.ValorUnitario = Moeda("ValorUnitario");
        i.ValorTotal = Produto(i.Quantidade, i.ValorUnitario);
      }
    }
  }

  if (Extrai(n + 1, "PrestadorServico")) {
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("RazaoSocial");
    p.NomeFantasia = Str("NomeFantasia");
    LerEndereco(p.Endereco, FormaEndereco::ComDescricao);
    // Read before the identification and contact groups are opened below, because those calls move
    // the reader out of the provider's group.
    p.Endereco.CEP = Str("Cep");
    p.Endereco.CodigoMunicipio = lr::CompletarMunicipio(p.Endereco.CodigoMunicipio);
    lr::NomearMunicipio(p.Endereco);
    if (Extrai(n + 2, "IdentificacaoPrestador")) {
      p.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoMunicipal");
      p.IdentificacaoPrestador.Cnpj = SoDigitos(Str("Cnpj"));
      // Some layouts put the number straight into "Cnpj", others wrap it in a "CpfCnpj" group,
      // which is opened just when the first way gives no digits. A CPF found there is stored in
      // the Cnpj field too, so that field can hold 11 or 14 digits.
      if (p.IdentificacaoPrestador.Cnpj.empty() && Extrai(n + 3, "CpfCnpj")) {
        p.IdentificacaoPrestador.Cnpj = SoDigitos(Str("Cpf"));
        if (p.IdentificacaoPrestador.Cnpj.empty()) p.IdentificacaoPrestador.Cnpj = SoDigitos(Str("Cnpj"));
      }
    }
    if (Extrai(n + 2, "Contato")) LerContato(p.Contato);
  }

  if (Extrai(n + 1, "Tomador") || Extrai(n + 1, "TomadorServico")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
    LerEndereco(t.Endereco, FormaEndereco::ComDescricao);
    LerEnderecoDoTomador();
    if (Extrai(n + 2, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
      if (Extrai(n + 3, "CpfCnpj")) {
        std::string doc = CpfOuCnpj();
        // When the group has neither inner element, the text under "CpfCnpj" itself is taken as
        // the number. Punctuation is stripped at the end, whichever source gave it.
        if (doc.empty()) doc = Str("CpfCnpj");
        t.IdentificacaoTomador.CpfCnpj = SoDigitos(doc);
      }
    }
    if (Extrai(n + 2, "Contato")) LerContato(t.Contato);
  }

  if (Extrai(n + 1, "IntermediarioServico")) {
    NFSe.IntermediarioServico.RazaoSocial = Str("RazaoSocial");
    NFSe.IntermediarioServico.InscricaoMunicipal = Str("InscricaoMunicipal");
    if (Extrai(n + 2, "CpfCnpj")) {
      NFSe.IntermediarioServico.CpfCnpj = SoDigitos(CpfOuCnpj());
    }
  }
  if (Extrai(n + 1, "OrgaoGerador")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Str("CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = Str("Uf");
  }
  if (Extrai(n + 1, "ConstrucaoCivil")) {
    NFSe.ConstrucaoCivil.CodigoObra = Str("CodigoObra");
    NFSe.ConstrucaoCivil.Art = Str("Art");
  }
  if (r.parcelasV1 && Extrai(n + 1, "CondicaoPagamento")) {
    TCondicaoPagamento& c = NFSe.CondicaoPagamento;
    c.Condicao = lr::Converte(pnfsConversao::StrToCondicaoPagamento, Str("Condicao"));
    c.QtdParcela = Inteiro("QtdParcela");
    // Emptied first, so that the instalments of an earlier reading do not stay in front of the new
    // ones. The loop then adds them in document order until an occurrence is missing.
    c.Parcelas.Clear();
    for (int k = 1; Extrai(n + 2, "Parcelas", k); ++k) {
      TParcelasCollectionItem& p = c.Parcelas.New();
      p.Parcela = Inteiro("Parcela");
      p.DataVencimento = DataHora("DataVencimento");
      p.Valor = Moeda("Valor");
    }
  }
  return true;
}

// ---- ABRASF v2 ----------------------------------------------------------------------------------

bool TNFSeR::LerRPS_ABRASF_V2() {
  const ProvedorTracos& r = Regras();
  TDadosServico& s = NFSe.Servico;

  // These level 2 groups belong to the form that lists its services. They are read before the
  // declaration is looked for, so their values stand even if the method returns early for lack of
  // one; a "Servico" group found later overwrites the fields they share.
  if (Extrai(2, "ValoresServico")) {
    s.Valores.ValorServicos = Moeda("ValorServicos");
    s.Valores.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
    s.Valores.ValorIss = Moeda("ValorIss");
  }
  if (Extrai(2, "ListaServicos")) {
    s.Valores.IssRetido = IssRetido(Str("IssRetido"), proNenhum);
    s.ResponsavelRetencao = lr::Converte(pnfsConversao::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
    LerItemListaServico();
    s.CodigoMunicipio = Str("CodigoMunicipio");
    s.CodigoPais = Inteiro("CodigoPais");
    s.ExigibilidadeISS = lr::Converte(pnfsConversao::StrToExigibilidadeISS, Str("ExigibilidadeISS"));
    s.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
    s.Valores.Aliquota = Real3("Aliquota");
    // The layout allows ten service lines; further ones are not read.
    for (int k = 1; k <= 10 && Extrai(2, "Servico", k); ++k) {
      // The line's own amounts stay in the item and are not added to the service totals here.
      TItemServicoCollectionItem& i = s.ItemServico.New();
      i.Descricao = Str("Discriminacao");
      if (Extrai(3, "Valores")) {
        i.ValorServicos = Moeda("ValorServicos");
        i.ValorDeducoes = Moeda("ValorDeducoes");
        i.ValorIss = Moeda("ValorIss");
        i.Aliquota = Real3("Aliquota");
        i.BaseCalculo = Moeda("BaseCalculo");
      }
    }
  }

  // The declaration may sit at level 2 or directly at level 1. That is why the groups below are
  // tried in pairs: level 3 suits the first case and level 2 the second. With no declaration the
  // reading ends as a success.
  if (!Extrai(2, "InfDeclaracaoPrestacaoServico") && !Extrai(1, "InfDeclaracaoPrestacaoServico")) return true;
  // The competence is kept as text in the note, so the rule decides how it is read and written
  // back; forms without a case of their own keep the text as it came.
  switch (r.competenciaRpsV2) {
    case FormaCompetencia::DataHoraTexto: NFSe.Competencia = lr::TextoDataHora(DataHora("Competencia")); break;
    case FormaCompetencia::DataTexto: NFSe.Competencia = lr::TextoData(Data("Competencia")); break;
    case FormaCompetencia::MesPorExtenso: NFSe.Competencia = CompetenciaPorExtenso(Str("Competencia")); break;
    default: NFSe.Competencia = Str("Competencia"); break;
  }
  if (r.admV2) NFSe.NaturezaOperacao = lr::Converte(pnfsConversao::StrToNaturezaOperacao, Str("NaturezaOperacao"));
  NFSe.RegimeEspecialTributacao =
      lr::Converte(pnfsConversao::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
  NFSe.OptanteSimplesNacional = lr::Converte(pnfsConversao::StrToSimNao, Str("OptanteSimplesNacional"));
  NFSe.IncentivadorCultural =
      lr::Converte(pnfsConversao::StrToSimNao, Str(r.admV2 ? "IncentivadorCultural" : "IncentivoFiscal"));
  if (r.producaoNaDeclaracao) NFSe.Producao = lr::Converte(pnfsConversao::StrToSimNao, Str("Producao"));

  if (Extrai(3, "Rps") || Extrai(2, "Rps")) {
    // Both dates are read without the time, while the version 1 reader keeps the time for
    // DataEmissao.
    NFSe.DataEmissaoRps = Data("DataEmissao");
    NFSe.DataEmissao = Data("DataEmissao");
    NFSe.Status = lr::Converte(pnfsConversao::StrToStatusRPS, Str("Status"));
    if (Extrai(3, "IdentificacaoRps")) {
      NFSe.IdentificacaoRps.Numero = Str("Numero");
      NFSe.IdentificacaoRps.Serie = Str("Serie");
      NFSe.IdentificacaoRps.Tipo = lr::Converte(pnfsConversao::StrToTipoRPS, Str("Tipo"));
      // Set without a test, so it replaces an ID already in the note; the readers of returned
      // notes keep it.
      NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
    }
  }

  if (Extrai(3, "Servico") || Extrai(2, "Servico")) {
    // The retention flag is read ahead of the amounts because the retained value below may depend
    // on it.
    s.Valores.IssRetido = IssRetido(Str("IssRetido"), proNenhum);
    s.ResponsavelRetencao = lr::Converte(pnfsConversao::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
    s.CodigoCnae = Str("CodigoCnae");
    LerItemListaServico();
    s.Discriminacao = Str("Discriminacao");
    s.Descricao.clear();
    s.CodigoMunicipio = Str("CodigoMunicipio");
    s.CodigoPais = Inteiro("CodigoPais");
    s.ExigibilidadeISS =
        lr::Converte(pnfsConversao::StrToExigibilidadeISS, Str(r.exigibilidadeSemISS ? "Exigibilidade" : "ExigibilidadeISS"));
    s.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
    s.CodigoTributacaoMunicipio = Str("CodigoTributacaoMunicipio");
    if (Extrai(4, "Valores") || Extrai(3, "Valores")) {
      TValores& v = s.Valores;
      v.ValorServicos = Moeda("ValorServicos");
      v.ValorDeducoes = Moeda("ValorDeducoes");
      v.ValorPis = Moeda("ValorPis");
      v.ValorIss = Moeda("ValorIss");
      v.Aliquota = Real3("Aliquota");
      v.OutrasRetencoes = Moeda("OutrasRetencoes");
      v.ValorCofins = Moeda("ValorCofins");
      v.ValorInss = Moeda("ValorInss");
      v.ValorIr = Moeda("ValorIr");
      v.ValorCsll = Moeda("ValorCsll");
      v.DescontoIncondicionado = Moeda3("DescontoIncondicionado");
      v.DescontoCondicionado = Moeda("DescontoCondicionado");
      // Under this rule the retained amount follows the flag: with a ValorIss of 50.00 it is 50.00
      // when the tax is retained and zero otherwise. Other systems state it in an element of its
      // own.
      if (r.issRetidoDoValorIssRpsV2) v.ValorIssRetido = v.IssRetido == stRetencao ? Moeda("ValorIss") : Currency();
      else v.ValorIssRetido = Moeda("ValorIssRetido");
      // Comes last, since the net amount and the base are worked out from the amounts read above.
      lr::DerivarLiquidoEBase(v);
    }
  }

  if (Extrai(3, "Prestador") || Extrai(2, "Prestador")) {
    TIdentificacaoPrestador& id = NFSe.PrestadorServico.IdentificacaoPrestador;
    // Read before "CpfCnpj" is opened, as that call moves the reader into the inner group.
    id.InscricaoMunicipal = Str("InscricaoMunicipal");
    NFSe.Prestador.InscricaoMunicipal = id.InscricaoMunicipal;
    // Layouts other than 1.00 give a plain "Cnpj" unless the system's rule says otherwise; the
    // rest wrap the number in "CpfCnpj", where a CPF may also stand.
    if (VersaoNFSe != ve100 && !r.prestadorPorCpfCnpjRpsV2) {
      id.Cnpj = Str("Cnpj");
    } else if (Extrai(4, "CpfCnpj") || Extrai(3, "CpfCnpj")) {
      id.Cnpj = CpfOuCnpj();
    }
    NFSe.Prestador.Cnpj = id.Cnpj;
  }

  // Two tag names at two possible levels; the first match becomes the current group. Without a
  // taker nothing is left to read.
  if (!(Extrai(3, "Tomador") || Extrai(3, "TomadorServico") || Extrai(2, "Tomador") || Extrai(2, "TomadorServico")))
    return true;
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Str("RazaoSocial");
  t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
  LerEndereco(t.Endereco, FormaEndereco::ComCodigoIBGE);
  LerEnderecoDoTomador();
  // Taken while the reader is still in the taker's group, before the identification is opened.
  t.Endereco.CodigoPais = Inteiro("CodigoPais");
  if (Extrai(4, "IdentificacaoTomador") || Extrai(3, "IdentificacaoTomador")) {
    t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
    if (Extrai(5, "CpfCnpj") || Extrai(4, "CpfCnpj")) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
  }
  if (Extrai(4, "Contato") || Extrai(3, "Contato")) LerContato(t.Contato);
  return true;
}

bool TNFSeR::LerNFSe_ABRASF_V2() {
  const ProvedorTracos& r = Regras();
  TDadosServico& s = NFSe.Servico;

  // The totals the municipality computed. When the rule copies them to the service,
  // LerServicoNFSe_ABRASF_V2 later keeps a nonzero tax and rate from here in its single-service
  // path and reads its own just where they are zero. This block therefore has to run before that
  // call.
  if (Extrai(3, "ValoresNfse")) {
    NFSe.ValoresNfse.BaseCalculo = Moeda("BaseCalculo");
    NFSe.ValoresNfse.Aliquota = Real3("Aliquota");
    NFSe.ValoresNfse.ValorIss = Moeda("ValorIss");
    NFSe.ValoresNfse.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
    if (r.valoresNfseNoServico) {
      s.Valores.BaseCalculo = Moeda("BaseCalculo");
      s.Valores.Aliquota = Real3("Aliquota");
      s.Valores.ValorIss = Moeda("ValorIss");
      s.Valores.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
      if (r.itensPorServico) s.Valores.ValorServicos = Moeda("ValorLiquidoNfse");
    }
  }

  TDadosPrestador& ps = NFSe.PrestadorServico;
  // Three names for the same group; the first one found is used.
  if (Extrai(3, "PrestadorServico") || Extrai(3, "DadosPrestador") || Extrai(3, "Prestador")) {
    ps.RazaoSocial = Str("RazaoSocial");
    ps.NomeFantasia = Str("NomeFantasia");
    LerEndereco(ps.Endereco, FormaEndereco::ComDescricao);
    ps.Endereco.CodigoPais = Inteiro("CodigoPais");
    ps.Endereco.CEP = Str("Cep");
    ps.Endereco.CodigoMunicipio = lr::CompletarMunicipioSePositivo(ps.Endereco.CodigoMunicipio);
    lr::NomearMunicipio(ps.Endereco);
    if (Extrai(4, "IdentificacaoPrestador")) {
      ps.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoMunicipal");
      ps.IdentificacaoPrestador.Cnpj = Str("Cnpj");
      if (ps.IdentificacaoPrestador.Cnpj.empty() && Extrai(5, "CpfCnpj")) ps.IdentificacaoPrestador.Cnpj = CpfOuCnpj();
    }
    if (Extrai(4, "Contato")) LerContato(ps.Contato);
  }
  // Some layouts carry the provider's address in a separate group. It is read after the block
  // above and replaces the whole address found there.
  if (Extrai(3, "EnderecoPrestadorServico")) {
    LerEndereco(ps.Endereco, FormaEndereco::ComDescricao);
    ps.Endereco.CodigoPais = Inteiro("CodigoPais");
    ps.Endereco.CEP = Str("Cep");
    ps.Endereco.CodigoMunicipio = lr::CompletarMunicipio(ps.Endereco.CodigoMunicipio);
    lr::NomearMunicipio(ps.Endereco);
  }
  if (Extrai(3, "ContatoPrestadorServico")) LerContato(ps.Contato);
  if (Extrai(3, "OrgaoGerador")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Str("CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = Str("Uf");
  }
  if (Extrai(3, "ConstrucaoCivil")) {
    NFSe.ConstrucaoCivil.CodigoObra = Str("CodigoObra");
    NFSe.ConstrucaoCivil.Art = Str("Art");
  }
  if (Extrai(3, "Intermediario")) NFSe.IntermediarioServico.CpfCnpj = Str("Cnpj");

  // S is the level of the declaration's children: 4 when a declaration is found at level 3, or 3
  // when its groups hang directly under the note. A successful test also leaves the reader inside
  // the declaration, where the ID, the competence and the flags below are read, so no other group
  // may be opened in between.
  const int S = Extrai(3, "InfDeclaracaoPrestacaoServico") || Extrai(3, "DeclaracaoPrestacaoServico") ? 4 : 3;
  if (r.idNaDeclaracao) {
    // XML names are case-sensitive, so both spellings are tried. The result replaces any earlier
    // ID; if it stays empty, one is built from the RPS identification further down.
    NFSe.InfID.ID = Leitor.rAtributo("Id=").AsString();
    if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = Leitor.rAtributo("id=").AsString();
  }

  switch (r.competenciaNfseV2) {
    case FormaCompetencia::DataHoraTexto: NFSe.Competencia = lr::TextoDataHora(DataHora("Competencia")); break;
    case FormaCompetencia::AnoBarraMes: {
      const std::string c = Str("Competencia");
      // Year in the first four characters, month in the next two: "202403" gives "2024/03", and
      // "20243" gets its zero and gives the same.
      std::string mes = c.size() > 4 ? c.substr(4, 2) : std::string();
      if (mes.size() == 1) mes = "0" + mes;
      NFSe.Competencia = c.substr(0, 4) + "/" + mes;
      break;
    }
    case FormaCompetencia::DataTexto: NFSe.Competencia = lr::TextoData(Data("Competencia")); break;
    case FormaCompetencia::MesPorExtenso: NFSe.Competencia = CompetenciaPorExtenso(Str("Competencia")); break;
    case FormaCompetencia::Texto: NFSe.Competencia = Str("Competencia"); break;
  }

  NFSe.RegimeEspecialTributacao =
      lr::Converte(pnfsConversao::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
  if (r.admV2) {
    // proAdm writes its yes/no flags as "0"/"SIM" for yes.
    auto simNao = [](const std::string& t) {
      // Upper-casing makes "sim" and "Sim" count as yes; any other text, an empty one included, is
      // no.
      return t == "0" || qv::text::Maiusculas(t) == "SIM" ? snSim : snNao;
    };
    NFSe.OptanteSimplesNacional = simNao(Str("OptanteSimplesNacional"));
    NFSe.IncentivadorCultural = simNao(Str("IncentivoFiscal"));
  } else {
    NFSe.OptanteSimplesNacional = lr::Converte(pnfsConversao::StrToSimNao, Str("OptanteSimplesNacional"));
    NFSe.IncentivadorCultural = lr::Converte(pnfsConversao::StrToSimNao, Str("IncentivoFiscal"));
  }
  if (r.producaoNaDeclaracao) NFSe.Producao = lr::Converte(pnfsConversao::StrToSimNao, Str("Producao"));

  // Shared by the RPS and the one it replaces. A fixed type skips the "Tipo" element and applies
  // to the RPS itself; for the replaced one the callers pass false, so its type is read.
  auto lerIdentificacao = [this](TIdentificacaoRps& id, bool tipoFixo) {
    id.Numero = Str("Numero");
    id.Serie = Str("Serie");
    id.Tipo = tipoFixo ? trRPS : lr::Converte(pnfsConversao::StrToTipoRPS, Str("Tipo"));
  };
  if (!r.semGrupoRps && Extrai(S, "Rps")) {
    if (r.dataEmissaoRpsVariavel) {
      const std::string t = Str("DataEmissao");
      // The order of the tests matters. An M is taken as the mark of an AM/PM time, with the month
      // first, as in "03/15/2024 10:30:00 AM". A T marks date and time, as in
      // "2024-03-15T10:30:00", and must be tested before the hyphen, which that text also
      // contains. What is left goes to the general date reader.
      if (t.find('M') != std::string::npos) NFSe.DataEmissaoRps = lr::DataComFormato(t, "MM/DD/YYYY hh:nn:ss");
      else if (t.find('T') != std::string::npos) NFSe.DataEmissaoRps = DataHora("DataEmissao");
      else if (t.find('-') != std::string::npos) NFSe.DataEmissaoRps = Data("DataEmissao");
      else NFSe.DataEmissaoRps = lr::DataDoSistema(t);
    } else if (r.dataEmissaoRpsDiaMesAnoV2) {
      NFSe.DataEmissaoRps = dfe::ParaDataHora(Leitor.rCampo(dfeConversao::tcDatVcto, "DataEmissao"));
    } else {
      // A plain date such as "2024-03-15" has exactly 10 characters, so a longer text carries a
      // time.
      NFSe.DataEmissaoRps = Str("DataEmissao").size() > 10 ? DataHora("DataEmissao") : Data("DataEmissao");
    }
    NFSe.Status = lr::Converte(pnfsConversao::StrToStatusRPS, Str("Status"));
    if (Extrai(S + 1, "IdentificacaoRps")) {
      lerIdentificacao(NFSe.IdentificacaoRps, r.tipoRpsFixo);
      if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
    }
    if (Extrai(S + 1, "RpsSubstituido")) lerIdentificacao(NFSe.RpsSubstituido, false);
  } else {
    // Without an Rps group the dates and status come from the declaration (proABase) or read as none.
    NFSe.DataEmissaoRps = Data("DataEmissao");
    NFSe.Status = lr::Converte(pnfsConversao::StrToStatusRPS, Str("Status"));
    if (r.numeroRpsNoInfNfse) {
      if (Extrai(S, "InfNfse")) NFSe.IdentificacaoRps.Numero = Str("NumeroRps");
    } else if (Extrai(S, "IdentificacaoRps")) {
      lerIdentificacao(NFSe.IdentificacaoRps, false);
      if (NFSe.InfID.ID.empty()) NFSe.InfID.ID = lr::IdDoRps(NFSe.IdentificacaoRps);
    }
    if (Extrai(S, "RpsSubstituido")) lerIdentificacao(NFSe.RpsSubstituido, false);
  }
  // Depends on Status, which both branches above have set.
  NFSe.Cancelada = NFSe.Status == srCancelado ? snSim : snNao;

  // For systems that keep the retention in a group of its own under the note's level. It has to be
  // read before the service, because one of the service's retention modes takes its answer from
  // this flag.
  if (r.issRetidoNoGrupoProprio && FNivel > 0 && Extrai(FNivel, "IssRetido")) {
    s.Valores.IssRetido = IssRetido(Str("IssRetido"), Provedor);
    s.ResponsavelRetencao = lr::Converte(pnfsConversao::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
  }

  LerServicoNFSe_ABRASF_V2(S);

  if (Extrai(S, "Prestador")) {
    NFSe.Prestador.InscricaoMunicipal = Str("InscricaoMunicipal");
    // Same choice as in the RPS reader, under the rule for returned notes. In the plain case the
    // number goes from NFSe.Prestador to PrestadorServico; in the other it goes the opposite way,
    // after the fields of this group are read and "CpfCnpj" is opened.
    if (VersaoNFSe != ve100 && !r.prestadorPorCpfCnpjNfseV2) {
      NFSe.Prestador.Cnpj = Str("Cnpj");
      ps.IdentificacaoPrestador.Cnpj = NFSe.Prestador.Cnpj;
      ps.IdentificacaoPrestador.InscricaoMunicipal = NFSe.Prestador.InscricaoMunicipal;
    } else {
      ps.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoMunicipal");
      if (r.razaoSocialNoPrestadorNfseV2) ps.RazaoSocial = Str("RazaoSocial");
      if (Extrai(S + 1, "CpfCnpj")) ps.IdentificacaoPrestador.Cnpj = CpfOuCnpj();
      NFSe.Prestador.Cnpj = ps.IdentificacaoPrestador.Cnpj;
    }
  }

  if (Extrai(S, "TomadorServico") || Extrai(S, "Tomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    LerEndereco(t.Endereco, FormaEndereco::ComDescricao);
    LerEnderecoDoTomador();
    if (Extrai(S + 1, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
      if (Extrai(S + 2, "CpfCnpj")) t.IdentificacaoTomador.CpfCnpj = CpfOuCnpj();
    }
    if (Extrai(S + 1, "Contato")) LerContato(t.Contato);
  }

  // Runs after the service, so what this group gives replaces the same totals read, summed or
  // derived there, the net amount included.
  if (Extrai(S, "ValoresServico")) {
    TValores& v = s.Valores;
    v.ValorPis = Moeda("ValorPis");
    v.ValorCofins = Moeda("ValorCofins");
    v.ValorInss = Moeda("ValorInss");
    v.ValorIr = Moeda("ValorIr");
    v.ValorCsll = Moeda("ValorCsll");
    v.ValorIss = Moeda("ValorIss");
    v.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
    v.DescontoIncondicionado = Moeda("DescontoIncondicionado");
    v.DescontoCondicionado = Moeda("DescontoCondicionado");
  }
  return true;
}

void TNFSeR::LerServicoNFSe_ABRASF_V2(int S) {
  const ProvedorTracos& r = Regras();
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;

  if (r.itensPorServico) {
    // Each "Servico" group becomes one item, and the list is emptied first so that a second
    // reading does not double it. The fields stored on the service itself are assigned again on
    // every pass, so they end up with the values of the last group.
    s.ItemServico.Clear();
    for (int k = 1; Extrai(S, "Servico", k); ++k) {
      LerItemListaServico();
      TItemServicoCollectionItem& i = s.ItemServico.New();
      v.IssRetido = IssRetido(Str("IssRetido"), Provedor);
      i.Descricao = Str("Discriminacao");
      s.CodigoMunicipio = Str("CodigoMunicipio");
      s.ExigibilidadeISS = lr::Converte(pnfsConversao::StrToExigibilidadeISS, Str("ExigibilidadeISS"));
      s.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
      s.CodigoCnae = Str("CodigoCnae");
      s.CodigoTributacaoMunicipio = Str("CodigoTributacaoMunicipio");
      s.CodigoPais = Inteiro("CodigoPais");
      s.NumeroProcesso = Str("NumeroProcesso");
      s.ResponsavelRetencao = lr::Converte(pnfsConversao::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
      if (Extrai(S + 1, "Valores")) {
        // The group states one amount and no quantity, so the item counts as a single unit whose
        // unit price, total and service value are all that amount.
        i.Quantidade = Currency::FromInt(1);
        i.ValorUnitario = i.ValorTotal = i.ValorServicos = Moeda("ValorServicos");
        i.ValorDeducoes = Moeda("ValorDeducoes");
        i.ValorIss = Moeda("ValorIss");
        i.ValorTaxaTurismo = Moeda("ValorTTS");
        i.QuantidadeDiaria = Moeda("QuantDiarias");
        i.Aliquota = Real3("Aliquota");
        i.BaseCalculo = Moeda("BaseCalculo");
        i.DescontoIncondicionado = Moeda("DescontoIncondicionado");
        i.DescontoCondicionado = Moeda("DescontoCondicionado");
        i.ValorPis = Moeda("ValorPis");
        i.ValorCofins = Moeda("ValorCofins");
        i.ValorInss = Moeda("ValorInss");
        i.ValorIr = Moeda("ValorIr");
        i.ValorCsll = Moeda("ValorCsll");
      }
    }
    // Adds the items into the service totals: PIS of 6.50 and 3.50 give 10.00. The sums build on
    // what the totals already hold, so they need to start at zero. Service value, ISS and
    // discounts are not summed here, and this path returns without deriving net and base.
    for (int k = 0; k < s.ItemServico.Count(); ++k) {
      const TItemServicoCollectionItem& i = s.ItemServico.Items(k);
      v.ValorDeducoes += i.ValorDeducoes;
      v.ValorPis += i.ValorPis;
      v.ValorCofins += i.ValorCofins;
      v.ValorIr += i.ValorIr;
      v.ValorCsll += i.ValorCsll;
      v.ValorInss += i.ValorInss;
    }
    return;
  }

  if (!Extrai(S, "Servico")) return;
  // Three ways to settle the retention. Adm trusts the flag read earlier from its own group and
  // derives who is responsible: the taker if retained, otherwise the provider. Centi leaves both
  // fields as they are. All other systems read both from this group.
  if (r.leituraIssRetido == LeituraIssRetido::Adm) {
    s.ResponsavelRetencao = v.IssRetido == stRetencao ? ptTomador : rtPrestador;
  } else if (r.leituraIssRetido != LeituraIssRetido::Centi) {
    v.IssRetido = IssRetido(Str("IssRetido"), proNenhum);
    s.ResponsavelRetencao = lr::Converte(pnfsConversao::StrToResponsavelRetencao, Str("ResponsavelRetencao"));
  }
  LerItemListaServico();
  s.CodigoCnae = Str("CodigoCnae");
  s.CodigoTributacaoMunicipio = Str("CodigoTributacaoMunicipio");
  s.Discriminacao = Str("Discriminacao");
  s.Descricao = Str("Descricao");
  s.CodigoMunicipio = Str("CodigoMunicipio");
  s.CodigoPais = Inteiro("CodigoPais");
  s.ExigibilidadeISS =
      lr::Converte(pnfsConversao::StrToExigibilidadeISS, Str(r.exigibilidadeSemISS ? "Exigibilidade" : "ExigibilidadeISS"));
  s.MunicipioIncidencia = Inteiro("MunicipioIncidencia");
  // Without a stated place of incidence, the municipality of the service is used.
  if (s.MunicipioIncidencia == 0) s.MunicipioIncidencia = Inteiro("CodigoMunicipio");

  if (!Extrai(S + 1, "Valores")) return;
  v.ValorServicos = Moeda("ValorServicos");
  v.ValorDeducoes = Moeda("ValorDeducoes");
  v.ValorPis = Moeda("ValorPis");
  v.ValorCofins = Moeda("ValorCofins");
  v.ValorInss = Moeda("ValorInss");
  v.ValorIr = Moeda("ValorIr");
  v.ValorCsll = Moeda("ValorCsll");
  v.OutrasRetencoes = Moeda("OutrasRetencoes");
  // Tax and rate may already have come from "ValoresNfse"; a nonzero value is kept, and this group
  // fills in just for zero. The rate has one more fallback, "AliquotaServicos".
  if (v.ValorIss == 0) v.ValorIss = Moeda("ValorIss");
  if (v.Aliquota == 0) v.Aliquota = Real3("Aliquota");
  if (v.Aliquota == 0) v.Aliquota = Real3("AliquotaServicos");
  // Applies to whichever source gave the rate, turning 0.05 into 5. It must come before the
  // retained tax is computed below, which divides by 100.
  if (r.aliquotaX100NfseV2) v.Aliquota *= 100;
  if (r.issRetidoDoValorIssNfseV2) v.ValorIssRetido = v.IssRetido == stRetencao ? Moeda("ValorIss") : Currency();
  else v.ValorIssRetido = Moeda("ValorIssRetido");
  v.DescontoCondicionado = Moeda("DescontoCondicionado");
  v.DescontoIncondicionado = Moeda("DescontoIncondicionado");
  // The note says the tax is retained but gives no retained amount. By rule it is copied from the
  // ISS or calculated, and afterwards the ISS is cleared, so an ISS of 50.00 moves to the retained
  // field. The copy has to precede the clearing.
  if (v.ValorIssRetido == 0 && v.IssRetido == stRetencao) {
    if (r.issRetidoSemValorDoIss) {
      v.ValorIssRetido = v.ValorIss;
    } else if (r.issRetidoSemValorCalculado) {
      const Currency aliquota = Currency::FromDouble(v.Aliquota);
      // Service value times percentage rate, in integers. The divisor removes the two scales and
      // the percent: 1000.00 at 5 gives 50.00, rounded at the fourth decimal.
      v.ValorIssRetido = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(v.ValorServicos.Raw()) * aliquota.Raw(),
                                                 static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala * 100, 4);
    }
    v.ValorIss = Currency();
  }
  // Left to the end so that it sees the retained tax and the ISS as the block above settled them.
  lr::DerivarLiquidoEBase(v);
}

}  // namespace nfse::classic
