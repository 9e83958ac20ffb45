/*
 * Turns service notes into printable reports and sends them to the printer or to PDF files. A
 * print call resolves its notes through Notas, and Relatorio then converts each one into a table
 * of texts under string keys, which Montar joins with the fixed portrait layout before margins and
 * scale are applied. The layout and the table share nothing but those key names, so a key renamed
 * on one side has to be renamed on the other. Printer output gathers the reports into one job,
 * while PDF output writes one file per note. Building a report can also change the note, because
 * missing item totals are stored back into it.
 */
#include "nfse/classic/printout/NFSeDANFSeRL.h"

#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/pnfsConversao.h"
#include "nfse/common/danfse/DANFSeFolha.h"
#include "nfse/common/danfse/DANFSeSaida.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <stdexcept>

namespace nfse::classic::danfse {

using nfse::danfse::Bloco;
using nfse::danfse::Folha;
using nfse::danfse::Layout;
using nfse::danfse::TipoBloco;
using printouts::FormatarValor;

namespace {

// Built on the first call and shared afterwards, so nothing about a particular note may go in
// here. In a grid cell the first text is the label and the second the key Relatorio fills; texts
// starting with "@" name a key as well, as "@legendaServico" does where the label itself varies.
const Layout& Retrato() {
  static const Layout l{
      "TfrlDANFSeRLRetrato",
      "Times New Roman",
      {
          nfse::danfse::BlocoCabecalhoRetrato("Número do RPS:", "Código de Verificação"),
          {TipoBloco::Grade, "rlbPrestador", "PRESTADOR DE SERVIÇOS",
           {{{"Nome/Razão Social:", "prest.nome", 3, true}, {"CPF/CNPJ:", "prest.cnpj", 1.2, true}},
            {{"Inscrição Municipal:", "prest.im", 1, true}, {"Telefone:", "prest.fone", 1, true},
             {"e-mail:", "prest.email", 2, true}},
            {{"Endereço:", "prest.endereco", 3, true}, {"Complemento:", "prest.complemento", 1, true}},
            {{"Município:", "prest.municipio", 3, true}, {"UF:", "prest.uf", 1, true}}},
           "", "logoPrestador", 95, 93},
          {TipoBloco::Grade, "rlbTomador", "TOMADOR DE SERVIÇOS",
           {{{"Nome/Razão Social:", "tom.nome", 3, true}, {"CPF/CNPJ:", "tom.doc", 1.2, true}},
            {{"Inscrição Estadual:", "tom.ie", 1, true}, {"Inscrição Municipal:", "tom.im", 1, true},
             {"Telefone:", "tom.fone", 1, true}},
            {{"Endereço:", "tom.endereco", 3, true}, {"Complemento:", "tom.complemento", 1, true}},
            {{"Município:", "tom.municipio", 2, true}, {"UF:", "tom.uf", 0.5, true}, {"e-mail:", "tom.email", 2, true}}}},
          {TipoBloco::Texto, "rlbItens", "DISCRIMINAÇÃO DOS SERVIÇOS", {}, "@discriminacao", "", 0, 0, "!detalhado"},
          {TipoBloco::Itens, "subItens", "DISCRIMINAÇÃO DOS SERVIÇOS",
           {{{"Qtde", "0", 60}, {"Descrição", "1", 460}, {"Valor", "2", 110}, {"Total", "3", 110}}},
           "", "", 0, 0, "detalhado"},
          {TipoBloco::Grade, "rlbCodigoServico", "",
           {{{"@legendaServico", "codigoServico", 3}, {"Código de Tributação do Município:", "codigoTributacao", 2}}}},
          {TipoBloco::Faixa, "rllMsgTeste", "", {}, "@faixa"},
          nfse::danfse::BlocoConstrucao(),
          nfse::danfse::BlocoTributosFederais(),
          nfse::danfse::BlocoValoresRetrato(),
          nfse::danfse::BlocoTotal(),
          nfse::danfse::BlocoOutrasInformacoes(),
          nfse::danfse::BlocoRodape("rbRodape"),
          nfse::danfse::BlocoCanhotoRetrato("canhoto.nome"),
      }};
  return l;
}

using nfse::danfse::Apar;
using nfse::danfse::Cep;
using nfse::danfse::Data;
using nfse::danfse::Ou;
// Goes through double for formatting only; sums are done in Currency before they get here.
std::string Dinheiro(Currency v) { return FormatarValor(v.ToDouble()); }

// The competence as the municipalities send it: year and month, month/year already, or a full date either way.
std::string Competencia(const std::string& c) {
  // Answers an empty text when the start lies past the end, where substr alone would throw. Short
  // or odd input therefore gives an incomplete text instead of stopping the print.
  auto parte = [&](std::size_t i, std::size_t n) { return i < c.size() ? c.substr(i, n) : std::string(); };
  // Six characters are read as year and month run together: "202405" gives "05/2024".
  if (c.size() == 6) return parte(4, 2) + "/" + parte(0, 4);
  if (c.size() == 7) return c;
  if (c.size() < 10) return parte(5, 2) + "/" + parte(0, 4);
  // A separator in third place means the day comes first: "15/05/2024" gives "05/2024" from
  // position 3. Otherwise the year leads, and "2024-05-15" gives "05/2024" through the last line.
  // The length test above guarantees that c[2] exists.
  if (c[2] == '/' || c[2] == '-') return parte(3, 7);
  return parte(5, 2) + "/" + parte(0, 4);
}

// The separators are written even around blank parts, so callers first check that the street is
// filled.
std::string EnderecoCompleto(const TEndereco& e) {
  return Apar(e.Endereco) + ", " + Apar(e.Numero) + " - " + Apar(e.Bairro) + " - CEP: " + Cep(e.CEP);
}

// The address of the QR code: the link from its scheme, else the other information from its "http://".
std::string EnderecoQr(const TNFSe& n) {
  const std::string link = qv::text::Minusculas(n.Link);
  const std::string outras = qv::text::Minusculas(n.OutrasInformacoes);
  std::size_t p;
  if ((p = link.find("http://")) != std::string::npos) return Apar(n.Link.substr(p));
  if ((p = link.find("https://")) != std::string::npos) return Apar(n.Link.substr(p));
  if ((p = outras.find("http://")) != std::string::npos) return Apar(n.OutrasInformacoes.substr(p));
  return {};
}

}  // namespace

void TNFSeDANFSeClass::SetComponenteNFSe(dfe::TComponent* Value) {
  Vincular(Value, "DANFSe.NFSe deve ser do tipo TMotorNFSeClassico");
}

// These three have no printing of their own and throw their name as the message; TNFSeDANFSeRL
// defines its own ImprimirDANFSe and ImprimirDANFSePDF below.
void TNFSeDANFSeClass::VisualizarDANFSe(TNFSe*) { throw std::runtime_error("VisualizarDANFSe"); }
void TNFSeDANFSeClass::ImprimirDANFSe(TNFSe*) { throw std::runtime_error("ImprimirDANFSe"); }
void TNFSeDANFSeClass::ImprimirDANFSePDF(TNFSe*) { throw std::runtime_error("ImprimirDANFSePDF"); }

std::string TNFSeDANFSeClass::GetSeparadorPathPDF(const std::string& aPath) const {
  // With no component or no loaded note there is nothing to derive folders from, so the path comes
  // back unchanged.
  if (!ComponenteNFSe() || ComponenteNFSe()->NotasFiscais().Count() == 0) return aPath;
  auto& conf = ComponenteNFSe()->Configuracoes();
  // The first loaded note stands for the whole batch: its provider and, if so configured, its
  // issue date decide the folder, even when later notes differ.
  const TNFSe& n = ComponenteNFSe()->NotasFiscais().Items(0).NFSe();
  return conf.Arquivos().GetPath(aPath, conf.Arquivos().AdicionarLiteral ? "NFSe" : "",
                                 qv::text::SoDigitos(n.PrestadorServico.IdentificacaoPrestador.Cnpj),
                                 qv::text::SoDigitos(n.PrestadorServico.IdentificacaoPrestador.InscricaoEstadual),
                                 conf.Arquivos().EmissaoPathNFSe ? n.DataEmissao : dfe::Agora());
}

// The pointers refer to notes held by the component and are not owned here, so the component's
// list must not change while they are in use.
std::vector<TNFSe*> TNFSeDANFSeRL::Notas(TNFSe* NFSe) {
  return nfse::danfse::NotasDaImpressao(NFSe, ComponenteNFSe(), [](TMotorNFSeClassico& c, std::vector<TNFSe*>& v) {
    for (int i = 0; i < c.NotasFiscais().Count(); ++i) v.push_back(&c.NotasFiscais().Items(i).NFSe());
  });
}

// Takes the note by non-const reference because zero item totals are computed into it. Values come
// from the note first, then from the texts set on the printout.
report::Report TNFSeDANFSeRL::Relatorio(TNFSe& n) {
  // The line-break marker is a setting of the component; without a component it is empty.
  const std::string marcador =
      ComponenteNFSe() ? ComponenteNFSe()->Configuracoes().Geral().ConfigGeral().QuebradeLinha : std::string();
  Folha f;
  auto& v = f.valores;
  const auto& s = n.Servico;
  const auto& val = s.Valores;
  const auto& p = n.PrestadorServico;
  const auto& t = n.Tomador;
  f.logo = Logo;
  f.logoPrestador = PrestLogo;
  f.link = EnderecoQr(n);
  f.titulo = "NFSe - " + n.Numero;
  f.palavrasChave = "Número:" + n.Numero + "; Data de emissão: " + Data("dd/mm/yyyy", n.DataEmissao) +
                    "; Tomador: " + t.RazaoSocial + "; CNPJ: " + t.IdentificacaoTomador.CpfCnpj +
                    "; Valor total: " + Dinheiro(val.ValorServicos);
  // A note without items (as ABRASF v2 returns it) keeps its description.
  f.detalhado = DetalharServico && n.Servico.ItemServico.Count() > 0;
  // Set only when true. The layout hangs the item table on "detalhado" and the free description on
  // "!detalhado", so the two bands exclude each other.
  if (f.detalhado) v["detalhado"] = "S";

  v["prefeitura"] = nfse::danfse::Quebrar(Prefeitura, ";");
  v["numero11"] = nfse::danfse::Numero11(n.Numero);
  v["dataEmissao"] = Data("dd/mm/yyyy hh:nn", n.DataEmissao);
  v["nfseSubstituida"] = n.NfseSubstituida;
  // Placeholders rather than numbers, as the page count is not known while the values are being
  // gathered.
  v["pagina"] = "{PAGE}/{PAGES}";
  v["competencia"] = Competencia(n.Competencia);
  v["rps"] = n.IdentificacaoRps.Numero;
  const std::string cm = qv::text::SoDigitos(s.CodigoMunicipio);
  // At most nine digits are parsed, because 999999999 still fits a 32-bit int while ten digits may
  // not. An empty, longer or unreadable code is looked up as 0.
  v["municipioPrestacao"] =
      pnfsConversao::CodigoIBGEToNomeUF(cm.empty() || cm.size() > 9 ? 0 : qv::text::LeInteiro<int>(cm).value_or(0));
  v["codigoVerificacao"] = n.CodigoVerificacao;

  // Provider, with the printout's texts where the note has none.
  std::string nome = Ou(p.RazaoSocial, RazaoSocial);
  // Reached when both the note and the printout lack a company name; the note's trade name is then
  // used.
  if (Apar(nome).empty()) nome = Ou(p.NomeFantasia, RazaoSocial);
  v["prest.nome"] = nome;
  const std::string cnpj = qv::text::SoDigitos(Ou(p.IdentificacaoPrestador.Cnpj, CNPJ_Prestador));
  // Exactly 14 digits are formatted as a CNPJ and any other non-empty length as a CPF. The taker's
  // document below is split differently, at more than 11 digits.
  v["prest.cnpj"] = cnpj.empty() ? "" : cnpj.size() == 14 ? printouts::FormatarCNPJ(cnpj) : printouts::FormatarCPF(cnpj);
  v["prest.im"] = Ou(p.IdentificacaoPrestador.InscricaoMunicipal, InscMunicipal);
  // The street decides for the whole address: if the note has one, number, district and CEP come
  // from the note too, and are never mixed with the printout's text.
  v["prest.endereco"] = Apar(p.Endereco.Endereco).empty() ? Apar(Endereco) : EnderecoCompleto(p.Endereco);
  v["prest.complemento"] = Ou(p.Endereco.Complemento, Complemento);
  v["prest.fone"] = printouts::FormatarFone(Ou(p.Contato.Telefone, Fone));
  // The municipality code is printed only together with the note's own name for it; the printout's
  // text stands alone.
  v["prest.municipio"] =
      Apar(p.Endereco.xMunicipio).empty() ? Municipio : p.Endereco.CodigoMunicipio + " - " + p.Endereco.xMunicipio;
  v["prest.uf"] = Ou(p.Endereco.UF, UF);
  v["prest.email"] = Ou(p.Contato.Email, EMail_Prestador);

  // Taker.
  const std::string doc = qv::text::SoDigitos(t.IdentificacaoTomador.CpfCnpj);
  v["tom.nome"] = t.RazaoSocial;
  v["tom.doc"] = doc.empty() ? "" : doc.size() > 11 ? printouts::FormatarCNPJ(doc) : printouts::FormatarCPF(doc);
  v["tom.ie"] = Ou(t.IdentificacaoTomador.InscricaoEstadual, T_InscEstadual);
  v["tom.im"] = Ou(t.IdentificacaoTomador.InscricaoMunicipal, T_InscMunicipal);
  // When the taker's street is missing, the printout's street is used but the CEP still comes from
  // the note.
  v["tom.endereco"] =
      Apar(t.Endereco.Endereco).empty() ? Apar(T_Endereco) + " - CEP: " + Cep(t.Endereco.CEP) : EnderecoCompleto(t.Endereco);
  v["tom.complemento"] = Ou(t.Endereco.Complemento, T_Complemento);
  v["tom.fone"] = printouts::FormatarFone(Ou(t.Contato.Telefone, T_Fone));
  v["tom.municipio"] = t.Endereco.CodigoMunicipio + " - " + t.Endereco.xMunicipio;
  v["tom.uf"] = t.Endereco.UF;
  v["tom.email"] = Ou(t.Contato.Email, T_Email);

  // Description, or the items with a zero total computed into the note.
  v["discriminacao"] = nfse::danfse::Quebrar(s.Discriminacao, marcador);
  if (f.detalhado)
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
      // A reference, so the total computed below stays in the note; a second print finds it filled
      // and does not compute it again.
      auto& it = n.Servico.ItemServico[i];
      // Only a zero total is replaced. Each Raw() carries the factor kEscala, so the product
      // carries it twice and the divisor takes both out: 2 units at 10.50 give 21.00. The 128-bit
      // type leaves room for the product of two scaled numbers.
      if (it.ValorTotal == 0)
        it.ValorTotal = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(it.Quantidade.Raw()) * it.ValorUnitario.Raw(),
                                                static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala, 4);
      using nfse::danfse::ValorItem;
      f.itens.push_back({ValorItem(it.Quantidade.ToDouble()), nfse::danfse::Quebrar(it.Descricao, marcador),
                         ValorItem(it.ValorUnitario.ToDouble()), ValorItem(it.ValorTotal.ToDouble())});
    }

  // Service code.
  if (!s.xItemListaServico.empty()) {
    // The label changes with the content: a described service code goes under this one, with the
    // activity on a line above it if set. With only an activity, that becomes the label, and with
    // neither both keys stay unset.
    v["legendaServico"] = "Código do Serviço:";
    v["codigoServico"] =
        (Atividade.empty() ? "" : "Atividade: " + Atividade + "\n") + s.ItemListaServico + " - " + s.xItemListaServico;
    if (!s.xCodigoTributacaoMunicipio.empty()) v["codigoTributacao"] = s.xCodigoTributacaoMunicipio;
  } else if (!Atividade.empty()) {
    v["legendaServico"] = "Atividade:";
    v["codigoServico"] = Atividade;
  }

  // Banner and construction.
  const bool cancelada = n.NfseCancelamento.DataHora != 0 || Cancelada;
  // Cancellation outranks the test-environment banner, so a cancelled test note shows only the
  // former. Either the note's cancellation date or the printout's Cancelada flag is enough, and
  // the flag marks every note printed while it is set.
  v["faixa"] = cancelada ? "NFS-e CANCELADA"
               : n.Producao == snNao ? "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL" : "";
  // A work code or an ART alone is enough to set the flag.
  if (!n.ConstrucaoCivil.CodigoObra.empty() || !n.ConstrucaoCivil.Art.empty()) v["construcao"] = "S";
  v["obra"] = n.ConstrucaoCivil.CodigoObra;
  v["art"] = n.ConstrucaoCivil.Art;

  // Values.
  v["pis"] = Dinheiro(val.ValorPis);
  v["cofins"] = Dinheiro(val.ValorCofins);
  v["ir"] = Dinheiro(val.ValorIr);
  v["inss"] = Dinheiro(val.ValorInss);
  v["csll"] = Dinheiro(val.ValorCsll);
  v["valorServicos"] = Dinheiro(val.ValorServicos);
  v["descontoIncondicionado"] = Dinheiro(val.DescontoIncondicionado);
  v["descontoCondicionado"] = Dinheiro(val.DescontoCondicionado);
  // The sum covers the five federal taxes only; withheld ISS and other withholdings have their own
  // keys. PIS 6.50, COFINS 30.00, INSS 110.00, IR 15.00 and CSLL 10.00 give 171.50.
  v["retencoesFederais"] = Dinheiro(val.ValorPis + val.ValorCofins + val.ValorInss + val.ValorIr + val.ValorCsll);
  v["outrasRetencoes"] = Dinheiro(val.OutrasRetencoes);
  v["issRetidoValor"] = Dinheiro(val.ValorIssRetido);
  v["valorLiquido"] = Dinheiro(val.ValorLiquidoNfse);
  v["deducoes"] = Dinheiro(val.ValorDeducoes);
  v["baseCalculo"] = Dinheiro(val.BaseCalculo);
  v["aliquota"] = FormatarValor(val.Aliquota);
  v["valorIss"] = Dinheiro(val.ValorIss);
  const std::string natureza = pnfsConversao::NaturezaOperacaoDescricao(n.NaturezaOperacao, Provedor);
  // The key is left out, not set to an empty text, when the provider has no description for this
  // code.
  if (!natureza.empty()) v["naturezaOperacao"] = natureza;
  v["regimeEspecial"] = pnfsConversao::RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao);
  v["optanteSimples"] = pnfsConversao::SimNaoDescricao(n.OptanteSimplesNacional);
  v["incentivador"] = pnfsConversao::SimNaoDescricao(n.IncentivadorCultural);
  v["issRetido"] = pnfsConversao::SituacaoTributariaDescricao(val.IssRetido);
  // The total line shows the gross value of the services, whereas the receipt stub below shows the
  // net value: with 1000.00 in services and 50.00 withheld, they read 1000.00 and 950.00.
  v["linhaTotal"] = "VALOR TOTAL DA NOTA = R$ " + Dinheiro(val.ValorServicos);

  // Breaks at ";" whatever the configured marker is, unlike the service description.
  v["outrasInformacoes"] = nfse::danfse::Quebrar(Ou(n.OutrasInformacoes, OutrasInformacaoesImp), ";");
  v["impressao"] = nfse::danfse::TextoImpressao("DATA E HORA DA IMPRESSÃO: ", Usuario, Ou(p.Endereco.UF, UF));
  v["desenvolvedor"] = nfse::danfse::TextoDesenvolvedor(Sistema);
  if (ImprimeCanhoto) v["canhoto"] = "S";
  v["canhoto.nome"] = Ou(p.RazaoSocial, RazaoSocial);
  v["canhoto.linha"] = "Emissão:" + Data("dd/mm/yy", n.DataEmissao) + "-Tomador:" + t.RazaoSocial +
                       "-Total:" + Dinheiro(val.ValorLiquidoNfse);
  v["canhoto.data"] = "_______ / _______ / __________";

  // Every key must be in place by now, as Montar reads the finished table; margin and scale then
  // work on the assembled report.
  report::Report r = nfse::danfse::Montar(Retrato(), f);
  printouts::TDFeReportPdf::AjustarMargem(r, *this);
  printouts::DfeAplicarEscala(r, *this);
  return r;
}

// One report per note, in the order Notas gives them; no notes yield an empty job.
std::vector<report::Report> TNFSeDANFSeRL::Job(TNFSe* NFSe) {
  std::vector<report::Report> job;
  for (TNFSe* n : Notas(NFSe)) job.push_back(Relatorio(*n));
  return job;
}

// All the notes leave as a single job, so PrintDialog is passed once for the batch.
void TNFSeDANFSeRL::ImprimirDANFSe(TNFSe* NFSe) {
  nfse::danfse::EmitirJob(Job(NFSe), *this, PrintDialog);
}

void TNFSeDANFSeRL::ImprimirDANFSePDF(TNFSe* NFSe) {
  for (TNFSe* n : Notas(NFSe)) {
    report::Report r = Relatorio(*n);
    // The component's identifier for the note names the file unless a document name was set; a
    // base of "123" becomes "123-nfse.pdf" in the PDF folder.
    const std::string base = Apar(NomeDocumento()).empty() ? ComponenteNFSe()->GetNumID(n) : Apar(NomeDocumento());
    // The stored path is replaced on each round, so after a batch it is that of the last note.
    SetArquivoPDF(nfse::danfse::GravarPDF(r, *this, printouts::IncluirDelimitador(PathPDF()) + base + "-nfse.pdf"));
  }
}

}  // namespace nfse::classic::danfse
