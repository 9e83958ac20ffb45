// The readers of the EL system: its RPS, one "Rps" with the provider's and the taker's data, the services
// and the totals; and its note, either flat (a few loose elements of "notasFiscais") or built from the
// RPS's groups under "Nfse".

#include "nfse/classic/LeituraRegras.h"
#include "nfse/classic/NFSeR.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace lr = leitura;
namespace pc = pnfsConversao;

// Reads the fields of "Rps" itself first, then the identification, and leaves the remaining groups
// to LerGruposEL, which the note's reader shares. Without an "Rps" nothing is changed and the
// result is true.
bool TNFSeR::LerRPS_EL() {
  if (!Extrai(1, "Rps")) return true;
  NFSe.InfID.ID = Str("Id");
  // One "Id" serves as the RPS's ID, the note's key and the verification code.
  NFSe.ChaveNFSe = NFSe.InfID.ID;
  NFSe.DataEmissao = DataHora("DataEmissao");
  NFSe.Status = lr::Converte(pc::StrToStatusRPS, Str("Status"));
  NFSe.CodigoVerificacao = NFSe.ChaveNFSe;
  // The identification comes in two forms. "IdentificacaoRps" has the RPS number as "Numero" and
  // the note's as "NumeroNfse"; "IdentificacaoNfse" has the note's as "Numero" and the RPS's as
  // "NumeroRps". The first form wins, and the second leaves the series untouched.
  if (Extrai(2, "IdentificacaoRps")) {
    NFSe.Numero = Str("NumeroNfse");
    NFSe.IdentificacaoRps.Numero = Str("Numero");
    NFSe.IdentificacaoRps.Serie = Str("Serie");
    NFSe.IdentificacaoRps.Tipo = lr::Converte(pc::StrToTipoRPS, Str("Tipo"));
  } else if (Extrai(2, "IdentificacaoNfse")) {
    NFSe.Numero = Str("Numero");
    NFSe.IdentificacaoRps.Numero = Str("NumeroRps");
    NFSe.IdentificacaoRps.Tipo = lr::Converte(pc::StrToTipoRPS, Str("Tipo"));
  }
  LerGruposEL();
  return true;
}

// Chooses the form by looking for literal opening tags in the whole text. The flat form is read
// completely here; the other goes on to LerGruposEL. When no tag matches, the result is false and
// the note is unchanged.
bool TNFSeR::LerNFSe_EL() {
  Leitor.Grupo = Leitor.Arquivo;
  // A view, not a copy: Leitor.Arquivo must not change while tem is in use.
  const std::string_view texto = Leitor.Arquivo;
  const auto tem = [&](std::string_view marcador) { return texto.find(marcador) != std::string_view::npos; };
  if (tem("<notasFiscais>") || tem("<nfeRpsNotaFiscal>")) {
    NFSe.Numero = Str("numero");
    NFSe.CodigoVerificacao = Str("idRps");
    NFSe.DataEmissao = DataHora("dataProcessamento");
    NFSe.IdentificacaoRps.Numero = Str("rpsNumero");
    // When present, the note's own identifier replaces the RPS's as verification code.
    if (Extrai(1, "idNota")) NFSe.CodigoVerificacao = Str("idNota");
    // Extracting "idNota" narrowed the current group, so it is set back to the whole text before
    // "situacao" is looked up.
    Leitor.Grupo = Leitor.Arquivo;
    // Only "A" leaves the note active; any other text, an empty one included, marks it as
    // cancelled.
    if (Str("situacao") != "A") {
      NFSe.Cancelada = snSim;
      NFSe.Status = srCancelado;
    }
    return true;
  }
  if (!tem("<Nfse>")) return false;
  NFSe.ChaveNFSe = Str("Id");
  NFSe.CodigoVerificacao = NFSe.ChaveNFSe;
  if (Extrai(2, "IdentificacaoNfse")) {
    NFSe.IdentificacaoRps.Numero = Str("Numero");
    NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
    NFSe.IdentificacaoRps.Serie = Str("Serie");
    NFSe.IdentificacaoRps.Tipo = lr::Converte(pc::StrToTipoRPS, Str("Tipo"));
  }
  LerGruposEL();
  NFSe.Link = NFSe.ChaveNFSe;
  return true;
}

// Each part is optional, and a missing group leaves its fields as they were. Within a group the
// direct fields are read before the third-level groups, which take its place as the current one.
void TNFSeR::LerGruposEL() {
  if (Extrai(2, "DadosPrestador")) {
    NFSe.NaturezaOperacao = lr::Converte(pc::StrToNaturezaOperacao, Str("NaturezaOperacao"));
    NFSe.RegimeEspecialTributacao =
        lr::Converte(pc::StrToRegimeEspecialTributacao, Str("RegimeEspecialTributacao"));
    NFSe.OptanteSimplesNacional = lr::Converte(pc::StrToSimNao, Str("OptanteSimplesNacional"));
    NFSe.IncentivadorCultural = lr::Converte(pc::StrToSimNao, Str("IncentivadorCultural"));
    TDadosPrestador& p = NFSe.PrestadorServico;
    p.RazaoSocial = Str("RazaoSocial");
    p.NomeFantasia = Str("NomeFantasia");
    if (Extrai(3, "IdentificacaoPrestador")) {
      p.IdentificacaoPrestador.Cnpj = Str("CpfCnpj");
      p.IdentificacaoPrestador.InscricaoMunicipal = Str("InscricaoMunicipal");
      p.IdentificacaoPrestador.InscricaoEstadual = Str("InscricaoEstadual");
    }
    // The address and contact are groups inside the provider's, so this call comes after the
    // fields read directly from it.
    LerEnderecoEContatoEL(p.Endereco, p.Contato);
  }
  if (Extrai(2, "DadosTomador")) {
    TDadosTomador& t = NFSe.Tomador;
    t.RazaoSocial = Str("RazaoSocial");
    if (Extrai(3, "IdentificacaoTomador")) {
      t.IdentificacaoTomador.CpfCnpj = Str("CpfCnpj");
      t.IdentificacaoTomador.InscricaoMunicipal = Str("InscricaoMunicipal");
      t.IdentificacaoTomador.InscricaoEstadual = Str("InscricaoEstadual");
    }
    LerEnderecoEContatoEL(t.Endereco, t.Contato);
  }
  if (Extrai(2, "Servicos")) {
    TDadosServico& s = NFSe.Servico;
    for (int k = 1; Extrai(3, "Servico", k); ++k) {
      // The service keeps digits only, "14.01" becoming "1401", while the item below keeps the
      // code as written. With several lines the last one sets the service's code and description.
      s.ItemListaServico = qv::text::SoDigitos(Str("CodigoServico116"));
      TItemServicoCollectionItem& i = s.ItemServico.New();
      i.CodServ = Str("CodigoServico116");
      i.CodLCServ = i.CodServ;
      i.Quantidade = Moeda4("Quantidade");
      i.Unidade = Str("Unidade");
      i.ValorUnitario = Moeda("ValorServico");
      i.Descricao = Str("Descricao");
      i.Discriminacao = i.Descricao;
      i.Aliquota = dfe::ParaDouble(Leitor.rCampo(dfeConversao::tcDe2, "Aliquota"));
      // Holds the price of one unit; the product goes to ValorTotal. A price of 10.05 at quantity
      // 2.5 is exactly 25.125, a tie that ends as 25.12. The raw values are multiplied in 128 bits
      // so the product can't overflow, and divided by the scale twice because both factors carry
      // it.
      i.ValorServicos = i.ValorUnitario;
      i.ValorIss = Moeda4("ValorIssqn");
      // The exact product, rounded once to the cent with a tie to the even cent.
      i.ValorTotal = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(i.ValorUnitario.Raw()) * i.Quantidade.Raw(),
                                             static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala, 2);
      s.Descricao = i.Descricao;
      s.Discriminacao = s.Descricao;
    }
  }
  if (Extrai(2, "Valores")) {
    TValores& v = NFSe.Servico.Valores;
    v.ValorServicos = Moeda("ValorServicos");
    v.ValorIss = Moeda("ValorIss");
    v.ValorLiquidoNfse = Moeda("ValorLiquidoNfse");
    v.ValorDeducoes = Moeda("ValorDeducoes");
    v.ValorPis = Moeda("ValorPis");
    v.ValorCofins = Moeda("ValorCofins");
    v.ValorInss = Moeda("ValorInss");
    v.ValorIr = Moeda("ValorIr");
    v.ValorCsll = Moeda("ValorCsll");
    v.OutrasRetencoes = Moeda("OutrasRetencoes");
    v.ValorIssRetido = Moeda("ValorIssRetido");
    v.OutrosDescontos = Moeda("OutrosDescontos");
    // The base is derived, not read: services of 1000.00 with deductions of 200.00 give 800.00.
    v.BaseCalculo = v.ValorServicos - v.ValorDeducoes;
  }
  // The element is extracted and then read by its own name, so the extraction serves as the test
  // of presence and a missing note text doesn't clear OutrasInformacoes.
  if (Extrai(2, "Observacao")) NFSe.OutrasInformacoes = Str("Observacao");
}

// Serves provider and taker alike, whose groups use the same names: the second-level group the
// caller has open decides whose data is read. Either part may be missing without affecting the
// other.
void TNFSeR::LerEnderecoEContatoEL(TEndereco& e, TContato& c) {
  if (Extrai(3, "Endereco")) {
    e.Endereco = Str("Logradouro");
    e.Numero = Str("LogradouroNumero");
    e.Complemento = Str("LogradouroComplemento");
    e.Bairro = Str("Bairro");
    e.xMunicipio = Str("Municipio");
    e.CodigoMunicipio = Str("CodigoMunicipio");
    e.UF = Str("Uf");
    e.CEP = Str("Cep");
  }
  if (Extrai(3, "Contato")) {
    c.Telefone = Str("Telefone");
    c.Email = Str("Email");
  }
}

}  // namespace nfse::classic
