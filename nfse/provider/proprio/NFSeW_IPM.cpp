#include "nfse/provider/proprio/NFSeW_IPM.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>
#include <string>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::Variant;
using proprio::TElemento;

struct Nota {
  const TNFSeW_IPM& w;
  INFSeXProvider& p;
  const TNFSe& n;
};
struct Item {
  const Nota& c;
  const TItemServicoCollectionItem& i;
};
template <class T>
struct Entrada {
  const T& e;
};

Variant Txt(std::string s) { return Variant(std::move(s)); }
Variant Digitos(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }
Variant Aparado(std::string_view s) { return Variant(std::string(qv::text::Apara(s))); }
Variant Vazio(const auto&) { return Variant(std::string()); }

// The four-digit federal code of an IBGE code held as text; 0 (nothing) when it is not a number.
Variant Municipio(const std::string& ibge) {
  const std::string d(qv::text::Apara(ibge));
  const bool numero = !d.empty() && qv::text::TodosDigitos(d);
  return Variant(NFSeXConversao::CodigoIBGEToCodigo4(numero ? qv::text::LeInteiro<int>(d).value_or(0) : 0));
}

bool Estrangeiro(const Nota& c) { return !qv::text::Apara(c.n.Tomador.IdentificacaoTomador.DocEstrangeiro).empty(); }
bool Nacional(const Nota& c) { return !Estrangeiro(c); }
bool Cancelada(const Nota& c) { return c.n.SituacaoNfse == snCancelado; }
std::int16_t Tomador(const Nota& c) { return static_cast<std::int16_t>(c.w.FpNrOcorrTagsTomador); }

constexpr TElemento<Nota> kRps[] = {
    {"nro_recibo_provisorio", tcStr, 1, 12, 1, [](const Nota& c) { return Txt(c.n.IdentificacaoRps.Numero); },
     "Número do RPS"},
    {"serie_recibo_provisorio", tcStr, 1, 2, 1, [](const Nota& c) { return Txt(c.n.IdentificacaoRps.Serie); },
     "Série do RPS"},
    {"data_emissao_recibo_provisorio", tcDatVcto, 1, 10, 1, [](const Nota& c) { return dfe::Data(c.n.DataEmissaoRps); },
     "Data de emissão"},
    {"hora_emissao_recibo_provisorio", tcStr, 1, 8, 1,
     [](const Nota& c) { return Txt(dfe::FormatDateTime("hh:nn:ss", c.n.DataEmissaoRps)); }, "Hora de emissão"},
};

constexpr TElemento<Nota> kNf[] = {
    {"numero", tcStr, 0, 9, 1, [](const Nota& c) { return Txt(c.n.Numero); }, "", nullptr, Cancelada},
    {"situacao", tcStr, 1, 1, 1, [](const Nota&) { return Txt("C"); }, "", nullptr, Cancelada},
    {"data_fato_gerador", tcDatVcto, 1, 10, 0, [](const Nota& c) { return dfe::Data(c.n.Competencia); },
     "Data de emissão"},
    {"valor_total", tcDe2, 1, 15, 1, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorServicos); },
     "Valor do Serviço"},
    {"valor_desconto", tcDe2, 1, 15, 0,
     [](const Nota& c) { return Variant(c.n.Servico.Valores.DescontoIncondicionado); }, "Valor do desconto"},
    {"valor_ir", tcDe2, 1, 15, 1, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorIr); }},
    {"valor_inss", tcDe2, 1, 15, 0, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorInss); }},
    {"valor_contribuicao_social", tcDe2, 1, 15, 0, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorCsll); }},
    {"valor_pis", tcDe2, 1, 15, 0, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorPis); }, "Valor do PIS"},
    {"valor_cofins", tcDe2, 1, 15, 0, [](const Nota& c) { return Variant(c.n.Servico.Valores.ValorCofins); },
     "Valor do COFINS"},
    {"observacao", tcStr, 1, 1000, 0, [](const Nota& c) { return Txt(c.n.OutrasInformacoes); }, "Outras Informações"},
};

constexpr TElemento<Nota> kPrestador[] = {
    {"cpfcnpj", tcStr, 11, 14, 1, [](const Nota& c) { return Digitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj); },
     "CNPJ(MF)"},
    {"cidade", tcStr, 1, 9, 0, [](const Nota& c) { return Municipio(c.n.Prestador.Endereco.CodigoMunicipio); }},
};

// A person's document of fewer than 14 digits is "F"; every other taker, a 14-digit person included, "J".
Variant TipoTomador(const Nota& c) {
  const auto& id = c.n.Tomador.IdentificacaoTomador;
  const bool pessoa = id.Tipo == tpPFNaoIdentificada || id.Tipo == tpPF;
  return Txt(pessoa && qv::text::SoDigitos(id.CpfCnpj).size() < 14 ? "F" : "J");
}

constexpr TElemento<Nota> kTomador[] = {
    {"endereco_informado", tcStr, 1, 1, 0, [](const Nota& c) { return Aparado(c.n.Tomador.Endereco.EnderecoInformado); }},
    {"tipo", tcStr, 1, 1, 1, [](const Nota&) { return Txt("E"); }, "", nullptr, Estrangeiro},
    {"identificador", tcStr, 1, 20, 1,
     [](const Nota& c) { return Aparado(c.n.Tomador.IdentificacaoTomador.DocEstrangeiro); }, "", nullptr, Estrangeiro},
    {"estado", tcStr, 1, 100, 1, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.UF); }, "", nullptr, Estrangeiro},
    {"pais", tcStr, 1, 100, 1, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.xPais); }, "", nullptr, Estrangeiro},
    {"tipo", tcStr, 1, 1, 1, TipoTomador, "", nullptr, Nacional},
    {"cpfcnpj", tcStr, 1, 14, 1, [](const Nota& c) { return Digitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj); },
     "CNPJ(MF)", Tomador, Nacional},
    {"ie", tcStr, 0, 16, 1,
     [](const Nota& c) { return Digitos(c.n.Tomador.IdentificacaoTomador.InscricaoEstadual); }, "Inscrição Estadual",
     Tomador, Nacional},
    {"nome_razao_social", tcStr, 1, 100, 1, [](const Nota& c) { return Txt(c.n.Tomador.RazaoSocial); },
     "Razão social ou Nome", Tomador},
    {"sobrenome_nome_fantasia", tcStr, 1, 100, 1, [](const Nota& c) { return Txt(c.n.Tomador.NomeFantasia); }, "",
     Tomador},
    {"logradouro", tcStr, 1, 70, 1, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.Endereco); }, "Logradouro",
     Tomador},
    {"email", tcStr, 1, 100, 1, [](const Nota& c) { return Txt(c.n.Tomador.Contato.Email); }, "", Tomador},
    {"numero_residencia", tcStr, 1, 8, 0, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.Numero); },
     "Número do Logradouro"},
    {"complemento", tcStr, 1, 50, 1, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.Complemento); }, "Complemento",
     Tomador},
    {"ponto_referencia", tcStr, 1, 100, 1, Vazio<Nota>, "", Tomador},
    {"bairro", tcStr, 1, 30, 1, [](const Nota& c) { return Txt(c.n.Tomador.Endereco.Bairro); }, "Bairro", Tomador},
    {"cidade", tcStr, 1, 9, 1, [](const Nota& c) { return Municipio(c.n.Tomador.Endereco.CodigoMunicipio); }, "",
     Tomador},
    {"cep", tcStr, 1, 8, 1, [](const Nota& c) { return Digitos(c.n.Tomador.Endereco.CEP); }, "", Tomador},
    {"ddd_fone_comercial", tcStr, 1, 3, 1, [](const Nota& c) { return Txt(c.n.Tomador.Contato.DDD); }, "DDD", Tomador},
    {"fone_comercial", tcStr, 1, 9, 1, [](const Nota& c) { return Txt(c.n.Tomador.Contato.Telefone); }, "", Tomador},
    {"ddd_fone_residencial", tcStr, 1, 3, 1, Vazio<Nota>, "", Tomador},
    {"fone_residencial", tcStr, 1, 9, 1, Vazio<Nota>, "", Tomador},
    {"ddd_fax", tcStr, 1, 3, 1, Vazio<Nota>, "", Tomador},
    {"fone_fax", tcStr, 1, 9, 1, Vazio<Nota>, "", Tomador},
};

constexpr TElemento<Item> kItem[] = {
    {"tributa_municipio_prestador", tcStr, 1, 1, 1, [](const Item& t) { return Txt(t.c.p.SimNaoToStr(t.i.TribMunPrestador)); }},
    {"codigo_local_prestacao_servico", tcStr, 1, 9, 1, [](const Item& t) { return Municipio(t.i.CodMunPrestacao); }},
    {"unidade_codigo", tcStr, 1, 9, 0, [](const Item& t) { return Txt(NFSeXConversao::UnidadeToStr(t.i.TipoUnidade)); }},
    {"unidade_quantidade", tcDe2, 1, 15, 0, [](const Item& t) { return Variant(t.i.Quantidade); }},
    {"unidade_valor_unitario", tcDe10, 1, 15, 0, [](const Item& t) { return Variant(t.i.ValorUnitario); }},
    {"codigo_item_lista_servico", tcStr, 1, 9, 1, [](const Item& t) { return Digitos(t.i.ItemListaServico); }},
    {"codigo_atividade", tcStr, 1, 9, -1, [](const Item& t) { return Digitos(t.i.CodigoCnae); }, "",
     [](const Item& t) { return static_cast<std::int16_t>(t.c.w.FpNrOcorrCodigoAtividade); }},
    {"descritivo", tcStr, 1, 1000, 1,
     [](const Item& t) { return Txt(t.i.Descricao.empty() ? t.c.n.Servico.Discriminacao : t.i.Descricao); }},
    {"aliquota_item_lista_servico", tcDe4, 1, 15, 1,
     [](const Item& t) { return Variant(t.i.Aliquota == 0 ? t.c.n.Servico.Valores.Aliquota : t.i.Aliquota); }},
    {"situacao_tributaria", tcInt, 1, 4, 1, [](const Item& t) { return Variant(t.i.SituacaoTributaria); }},
    {"valor_tributavel", tcDe2, 1, 15, 0, [](const Item& t) { return Variant(t.i.ValorTributavel); }},
    {"valor_deducao", tcDe2, 1, 15, 0, [](const Item& t) { return Variant(t.i.ValorDeducoes); }},
    // Situation 3 is the retained one: its retained value is due even when zero.
    {"valor_issrf", tcDe2, 1, 15, 0, [](const Item& t) { return Variant(t.i.ValorISSRetido); },
     "Valor do Imposto sobre Serviço",
     [](const Item& t) { return static_cast<std::int16_t>(t.i.SituacaoTributaria == 3 ? 1 : 0); }},
    {"cno", tcStr, 1, 15, 0, [](const Item& t) { return Txt(t.i.CodCNO); }},
};

constexpr TElemento<Entrada<TGenericosCollectionItem>> kGenerico[] = {
    {"titulo", tcStr, 1, 50, 0, [](const Entrada<TGenericosCollectionItem>& g) { return Txt(g.e.Titulo); },
     "Título do campo livre"},
    {"descricao", tcStr, 1, 200, 0, [](const Entrada<TGenericosCollectionItem>& g) { return Txt(g.e.Descricao); },
     "Conteúdo do campo livre."},
};

constexpr TElemento<Entrada<TParcelasCollectionItem>> kParcela[] = {
    {"numero", tcStr, 1, 2, 1, [](const Entrada<TParcelasCollectionItem>& p) { return Txt(p.e.Parcela); }},
    {"valor", tcDe2, 1, 15, 1, [](const Entrada<TParcelasCollectionItem>& p) { return Variant(p.e.Valor); }},
    {"data_vencimento", tcDatVcto, 10, 10, 1,
     [](const Entrada<TParcelasCollectionItem>& p) { return dfe::Data(p.e.DataVencimento); }},
};

constexpr int kMaxOcorrencias = 10;

}  // namespace

TNFSeW_IPM::TNFSeW_IPM(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  TNFSeW_IPM::DefinirPadroes();
}

void TNFSeW_IPM::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
  FpGerarID = false;
  FpNrOcorrTagsTomador = 1;
  FpNrOcorrCodigoAtividade = -1;
}

TNFSeW_IPM101::TNFSeW_IPM101(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeW_IPM(AOwner, ANFSe) {
  TNFSeW_IPM101::DefinirPadroes();
}

void TNFSeW_IPM101::DefinirPadroes() {
  TNFSeW_IPM::DefinirPadroes();
  FpGerarID = true;
  if (FpAOwner.ConfigGeral().Params().ParamTemValor("GerarTag", "codigo_atividade")) FpNrOcorrCodigoAtividade = 1;
}

bool TNFSeW_IPM::GerarXml() {
  DefinirPadroes();
  ListaDeAlertas.clear();
  auto& geral = FpAOwner.ConfigGeral();
  Opcoes().QuebraLinha = geral.QuebradeLinha;
  Opcoes().DecimalChar = ',';
  FpNaoGerarGrupoRps = geral.Params().TemParametro("NaoGerarGrupoRps");

  Document().Clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  auto raiz = CriarElemento("nfse");
  if (FpGerarID) raiz->SetAttribute(geral.Identificador, NFSe.InfID.ID);

  const Nota c{*this, FpAOwner, NFSe};
  const auto& rps = NFSe.IdentificacaoRps;
  const auto anexar = [](dfe::TXmlNode& pai, std::unique_ptr<dfe::TXmlNode> no) {
    if (no) pai.AppendChild(std::move(no));
  };
  const bool teste = (VersaoNFSe == ve100 || VersaoNFSe == ve101) && Ambiente == XmlBase::TTipoAmbiente::taHomologacao;
  if (!FpNaoGerarGrupoRps)
    anexar(*raiz, AdicionarCampo(tcStr, "#2", "identificador", 1, 80, 0,
                                 Txt((teste ? "nfseh_" : "nfse_") + rps.Numero + "." + rps.Serie)));
  if (teste) anexar(*raiz, AdicionarCampo(tcStr, "#3", "nfse_teste", 1, 1, 1, Txt("1")));

  const std::string numero(qv::text::Apara(rps.Numero));
  if (!FpNaoGerarGrupoRps && !numero.empty() && qv::text::TodosDigitos(numero) && qv::text::LeInteiro<long long>(numero).value_or(0) >= 1)
    raiz->AppendChild(proprio::EscreverGrupo<Nota>(*this, "rps", "#1", kRps, c));
  raiz->AppendChild(proprio::EscreverGrupo<Nota>(*this, "nf", "#1", kNf, c));
  raiz->AppendChild(proprio::EscreverGrupo<Nota>(*this, "prestador", "#1", kPrestador, c));
  raiz->AppendChild(proprio::EscreverGrupo<Nota>(*this, "tomador", "#1", kTomador, c));

  const auto excesso = [this](int quantos, const char* tag) {
    if (quantos > kMaxOcorrencias)
      AdicionarAlerta("#", tag, "", "Número de ocorrências maior que o máximo permitido - Máximo " +
                                        std::to_string(kMaxOcorrencias));
  };
  auto itens = CriarElemento("itens");
  const auto& lista = NFSe.Servico.ItemServico;
  for (int i = 0; i < lista.Count(); ++i)
    itens->AppendChild(proprio::EscreverGrupo<Item>(*this, "lista", "#", kItem, Item{c, lista[i]}));
  excesso(lista.Count(), "lista");
  raiz->AppendChild(std::move(itens));

  if (NFSe.Genericos.Count() > 0) {
    auto genericos = CriarElemento("genericos");
    for (int i = 0; i < NFSe.Genericos.Count(); ++i)
      genericos->AppendChild(proprio::EscreverGrupo<Entrada<TGenericosCollectionItem>>(
          *this, "linha", "#", kGenerico, {NFSe.Genericos[i]}));
    excesso(NFSe.Genericos.Count(), "linha");
    raiz->AppendChild(std::move(genericos));
  }

  if (NFSe.SituacaoNfse == snNormal) {
    const auto& cond = NFSe.CondicaoPagamento;
    auto pagamento = CriarElemento("forma_pagamento");
    anexar(*pagamento, AdicionarCampo(tcStr, "#1", "tipo_pagamento", 1, 1, 1, Txt(FpAOwner.CondicaoPagToStr(cond.Condicao))));
    if (cond.QtdParcela >= 1) {
      auto parcelas = CriarElemento("parcelas");
      for (int i = 0; i < cond.Parcelas.Count(); ++i)
        parcelas->AppendChild(proprio::EscreverGrupo<Entrada<TParcelasCollectionItem>>(
            *this, "parcela", "#", kParcela, {cond.Parcelas[i]}));
      excesso(cond.Parcelas.Count(), "parcela");
      pagamento->AppendChild(std::move(parcelas));
    }
    raiz->AppendChild(std::move(pagamento));
  }
  Document().SetRoot(std::move(raiz));
  return true;
}

namespace {

constexpr TCodigo<TnfseSimNao> kSimNaoEscrita[] = {{snSim, "1"}, {snNao, "0"}};
// The first row is what an unknown text reads as.
constexpr TCodigo<TnfseSimNao> kSimNaoLeitura[] = {{snNao, "0"}, {snSim, "1"}, {snSim, "S"}, {snNao, "N"}};
constexpr TCodigo<TnfseCondicaoPagamento> kCondicaoPag[] = {
    {cpAVista, "1"},         {cpAPrazo, "2"},         {cpDeposito, "3"}, {cpNaApresentacao, "4"},
    {cpCartaoDebito, "5"}, {cpCartaoCredito, "6"}, {cpCheque, "7"},   {cpPIX, "8"}};

}  // namespace

void AplicarCodigosIPM(TNFSeXProvider& Provedor) {
  auto& t = Provedor.Tabelas();
  t.SimNaoEscrita.Linhas = kSimNaoEscrita;
  t.SimNaoLeitura.Linhas = kSimNaoLeitura;
  t.CondicaoPag.Linhas = kCondicaoPag;
}

}  // namespace nfse::provider
