/*
 * Prints service notes in one of three layouts (portrait, SimplISS or ISSnet) as a print job, as
 * PDF files or as PDF bytes. Each layout is a static table whose cells name string keys; Relatorio
 * fills a map under those keys for one note and Montar joins table and map into a report. A key
 * renamed on one side must be renamed on the other. Relatorio needs the linked component and first
 * calls PreencherDadosPrestador, since the provider values come from the shared Prestador member.
 * Printing also changes the note: item amounts that are zero are computed and stored back into it.
 */
#include "nfse/provider/printout/NFSeXDANFSeRL.h"

#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "nfse/common/danfse/DANFSeFolha.h"
#include "nfse/common/danfse/DANFSeSaida.h"
#include "nfse/common/Municipios.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace nfse::provider::danfse {

using nfse::danfse::Bloco;
using nfse::danfse::Celula;
using nfse::danfse::Folha;
using nfse::danfse::Layout;
using nfse::danfse::TipoBloco;
using printouts::FormatarValor;

namespace {

const char* const kHomologacao = "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";

// A municipality as the note names it, else the IBGE list's name of its code: a municipality's answer
// carries the taker's code alone.
std::string MunicipioPorNomeOuCodigo(const std::string& nome, const std::string& codigo) {
  // A name in the note wins outright, so the code is looked up only when the name is empty.
  if (!nome.empty()) return nome;
  const std::string digitos = qv::text::SoDigitos(codigo);
  // An IBGE municipality code has seven digits, so a longer one cannot be looked up and gives an
  // empty name. Punctuation is stripped before the count: "35.503-08" becomes "3550308" and
  // passes.
  if (digitos.empty() || digitos.size() > 7) return {};
  // Digits that fail to parse become code 0. A code the list does not know comes back as a null
  // pointer, which the next line turns into an empty name rather than an error.
  const auto* m = nfse::common::MunicipioPorIBGE(qv::text::LeInteiro<long long>(digitos).value_or(0));
  return m ? m->nome : std::string();
}

// The blocks the three layouts end with alike.
Bloco Rodape() { return nfse::danfse::BlocoRodape("RLBand1"); }

// Table for the portrait form, used by each provider that has no form of its own. A plain second
// entry in a cell is a key Relatorio fills, while captions written with "@", such as
// "@legendaServico", take their text from a key as well. The bands "rlbItens" and "subItens" carry
// the opposite conditions "!detalhado" and "detalhado", so the free description and the item table
// stand in for each other. Column entries "0" to "5" are positions in the rows pushed to f.itens.
const Layout& Retrato() {
  // Built on the first call and reused afterwards. It has to stay static, because the function
  // returns a reference to it and Relatorio holds that reference while mounting.
  static const Layout l{
      "TfrlXDANFSeRLRetrato",
      "Arial",
      {
          nfse::danfse::BlocoCabecalhoRetrato("Num. RPS/Ser.:", "@legendaVerificacao"),
          {TipoBloco::Grade, "rlbPrestador", "PRESTADOR DE SERVIÇOS",
           {{{"Nome/Razão Social:", "prest.nome", 3, true}, {"CPF/CNPJ:", "prest.cnpj", 1.2, true}},
            {{"IM:", "prest.im", 1, true}, {"IE:", "prest.ie", 1, true}},
            {{"Endereço:", "prest.endereco", 1, true}}},
           "", "logoPrestador", 95, 93},
          {TipoBloco::Grade, "rlbTomador", "TOMADOR DE SERVIÇOS",
           {{{"Nome/Razão Social:", "tom.nome", 3, true}, {"@tom.legendaDoc", "tom.doc", 1.2, true}},
            {{"Inscrição Estadual:", "tom.ie", 1, true}, {"Inscrição Municipal:", "tom.im", 1, true},
             {"Telefone:", "tom.fone", 1, true}},
            {{"Endereço:", "tom.endereco", 3, true}, {"Complemento:", "tom.complemento", 1, true}},
            {{"Município:", "tom.municipio", 2, true}, {"UF:", "tom.uf", 0.5, true}, {"e-mail:", "tom.email", 2, true}}}},
          {TipoBloco::Texto, "rlbItens", "DISCRIMINAÇÃO DOS SERVIÇOS", {}, "@discriminacao", "", 0, 0, "!detalhado"},
          {TipoBloco::Itens, "subItens", "DISCRIMINAÇÃO DOS SERVIÇOS",
           {{{"Descrição", "0", 373}, {"Valor Unitário", "1", 76}, {"Qtde", "2", 50}, {"Valor do Serviço", "3", 84},
             {"Base de Cálculo (%)", "4", 90}, {"ISS", "5", 79}}},
           "", "", 0, 0, "detalhado"},
          {TipoBloco::Grade, "rlbCodigoServico", "",
           {{{"@legendaServico", "codigoServico", 3}, {"Código de Tributação do Município:", "codigoTributacao", 2}}}},
          {TipoBloco::Faixa, "rllMsgTeste", "", {}, "@faixa"},
          nfse::danfse::BlocoConstrucao(),
          nfse::danfse::BlocoTributosFederais(),
          nfse::danfse::BlocoValoresRetrato(),
          nfse::danfse::BlocoTotal(),
          nfse::danfse::BlocoOutrasInformacoes(),
          Rodape(),
          nfse::danfse::BlocoCanhotoRetrato("prest.nome"),
      }};
  return l;
}

// Table for the SimplISS form. Unlike the other two it has no Rodape block: the print stamp and
// page number sit in the last row of "rlbOutrasInformacoesGrade". The "@discriminacao" text has no
// condition here, so the description is kept even when the item table is shown. Item columns run
// description, taxable, quantity, unit price, total, and Relatorio must push them in that order.
const Layout& SimplISS() {
  static const Layout l{
      "TfrlXDANFSeRLSimplISS",
      "Arial",
      {
          {TipoBloco::Cabecalho, "rlbCabecalho", "",
           {{{"Número da Nota Fiscal", "numero11", 1, true}, {"Série:", "serieE"}, {"Data Emissão:", "dataEmissaoMin"},
             {"Certificação:", "codigoVerificacao"}}},
           "NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-E", "logo", 60, 60},
          {TipoBloco::Grade, "rlbPrestador", "DADOS DO PRESTADOR",
           {{{"Nome/Razão Social:", "prest.razao", 2, true}, {"Nome Fantasia:", "prest.fantasia", 2}},
            {{"CPF/CNPJ:", "prest.cnpj"}, {"Insc. Municipal:", "prest.im"}, {"Insc. Estadual:", "prest.ie"}},
            {{"Endereço:", "prest.enderecoLinha", 3}, {"Município:", "prest.municipio"}, {"UF:", "prest.uf", 0.4}},
            {{"Compl.:", "prest.complemento"}, {"E-mail:", "prest.email"}, {"Telefone:", "prest.fone"}}},
           "", "logoPrestador", 95, 93},
          {TipoBloco::Grade, "rlbTomador", "DADOS DO TOMADOR",
           {{{"Nome/Razão Social:", "tom.nome", 2, true}, {"CPF/CNPJ:", "tom.cpfcnpj"}},
            {{"Insc. Municipal:", "tom.im"}, {"Insc. Estadual:", "tom.ie"}},
            {{"Endereço:", "tom.endereco", 3}, {"Município:", "tom.municipio"}, {"UF:", "tom.uf", 0.4}},
            {{"Compl.:", "tom.complemento"}, {"E-mail:", "tom.email"}, {"Telefone:", "tom.fone"}}}},
          {TipoBloco::Texto, "rlbHeaderItens", "DISCRIMINAÇÃO DO SERVIÇO", {}, "@discriminacao"},
          {TipoBloco::Faixa, "rllMsgTeste", "", {}, "@faixa"},
          {TipoBloco::Itens, "subItens", "",
           {{{"Item", "0", 330}, {"Tributável", "1", 90}, {"Qtde", "2", 90}, {"Vl.Unitário R$", "3", 120},
             {"Total R$", "4", 120}}},
           "", "", 0, 0, "detalhado"},
          {TipoBloco::Grade, "rlbISSQN", "",
           {{{"Valor Tributável", "baseCalculo"}, {"Valor não Tributável", "naoTributavel"},
             {"VALOR BRUTO DA NOTA", "valorServicos", 1, true}, {"Valor Total Deduções", "deducoes"},
             {"Desconto Incondicionado", "descontoIncondicionado"}, {"Desconto Condicionado", "descontoCondicionado"}},
            {{"Base de Cálculo", "baseCalculo"}, {"Alíquota", "aliquota"}, {"Valor do ISS", "valorIss"},
             {"PIS %", "pis"}, {"COFINS %", "cofins"}, {"INSS %", "inss"}},
            {{"IR %", "ir"}, {"CSLL %", "csll"}, {"Outras Retenções", "outrasRetencoes"},
             {"VALOR LÍQUIDO DA NOTA", "valorLiquido", 2, true}}}},
          {TipoBloco::Grade, "rlbEnquadramento", "ENQUADRAMENTO DO SERVIÇO",
           {{{"@legendaServico", "codigoServico"}}}},
          {TipoBloco::Grade, "rlbOutrasInformacoesGrade", "",
           {{{"Mês de Competência:", "competencia"}, {"Local Recolhimento:", "municipioPrestacao"},
             {"Data Geração:", "dataEmissaoMin"}, {"Recolhimento:", "recolhimento"}},
            {{"Tributação:", "regimeEspecial"}, {"Nº RPS:", "rpsNumero"}, {"Incentivador Cultural:", "incentivador"},
             {"Opção Simples Nacional:", "optanteSimples"}},
            {{"Série RPS:", "rpsSerie"}, {"CNAE:", "cnae"}, {"Nat.Operação:", "naturezaOperacao"},
             {"NFSe Substituída:", "nfseSubstituida"}},
            {{"@impressaoSimplISS", ""}, {"Página", "pagina"}}}},
          nfse::danfse::BlocoConstrucao(),
          {TipoBloco::Texto, "rbOutrasInformacoes", "Observações:", {}, "@observacoes", "", 0, 0, "", true},
          {TipoBloco::Canhoto, "rlbCanhoto", "",
           {{{"Recebi(emos) de", "prest.razao", 3, true}, {"NÚMERO DA NOTA FISCAL", "numero11", 1, true}},
            {{"os serviços constantes da Nota Fiscal de Serviço Eletrônica.", ""},
             {"Certificação", "codigoVerificacao"}},
            {{"Data", "canhoto.data"}, {"Assinatura do Recebedor", ""}}},
           "", "", 0, 0, "canhoto"},
      }};
  return l;
}

// Table for the ISSnet form. Its amounts use keys with the prefix "r.", which Relatorio writes for
// this form alone and which carry the "R$ " sign; another layout naming them would find nothing.
// The construction band depends on "bandaConstrucao" rather than on the construction data alone,
// so banner text is enough to switch it on.
const Layout& ISSnet() {
  static const Layout l{
      "TfrlXDANFSeRLISSnet",
      "Arial",
      {
          {TipoBloco::Cabecalho, "rlbCabecalho", "",
           {{{"Série do Documento", "serieDocumento"}, {"Número do Documento", "numero", 1, true, 10}}},
           "", "logo", 49, 49},
          {TipoBloco::Grade, "rlbPrestador", "Dados do Prestador de Serviço",
           {{{"", "prest.razao", 3, true, 10}, {"Data de Geração da NFS-e", "dataEmissaoSeg", 1.4, false, 10}},
            {{"", "prest.fantasia", 3, true, 9}, {"Data de Competência/Emissão", "competenciaDia", 1.4, false, 10}},
            {{"", "prest.endereco", 3, true}, {"Cód de Autenticidade", "codigoVerificacao", 1.4, false, 10}},
            {{"CPF/CNPJ:", "prest.cnpj"}, {"I.M.:", "prest.im"}, {"I.E.:", "prest.ie"},
             {"Responsável pela Retenção", "responsavelRetencao", 1.4}}},
           "", "logoPrestador", 95, 93, "", true},
          {TipoBloco::Grade, "rlbDadosNota", "Identificação da Nota Fiscal Eletrônica",
           {{{"Natureza da Operação", "naturezaOperacao", 2, false, 10}, {"Número do RPS", "rpsNumero", 1, false, 10},
             {"Série do RPS", "serieRpsTexto", 2, false, 10}},
            {{"Data de Emissão do RPS", "dataEmissaoRps", 1, false, 10},
             {"Local dos Serviços", "municipioPrestacao", 1, false, 10},
             {"Município Incidência", "municipioIncidencia", 1, false, 10}}}},
          {TipoBloco::Grade, "rlbTomador", "Dados do Tomador de Serviço",
           {{{"@tom.legendaDoc", "tom.doc"}, {"I.E.:", "tom.ie"}, {"I.M.:", "tom.im"}},
            {{"Nome/Razão Social:", "tom.nome", 3}},
            {{"Endereço:", "tom.endereco", 3}, {"Complemento:", "tom.complemento"}},
            {{"Município:", "tom.municipio"}, {"UF:", "tom.uf", 0.4}, {"CEP:", "tom.cep"}, {"Telefone:", "tom.fone"},
             {"E-mail:", "tom.email", 2}}}},
          {TipoBloco::Texto, "rlbItens", "Descrição dos Serviços", {}, "@discriminacao", "", 0, 0, "!detalhado"},
          {TipoBloco::Itens, "subItens", "Descrição dos Serviços",
           {{{"Qtde", "0", 60}, {"Descrição", "1", 460}, {"Valor", "2", 110}, {"Total", "3", 110}}},
           "", "", 0, 0, "detalhado"},
          {TipoBloco::Grade, "rbConstrucao", "Construção Civil",
           {{{"Código da Obra:", "obra"}, {"Código ART:", "art"}}}, "", "", 0, 0, "bandaConstrucao"},
          {TipoBloco::Faixa, "rllMsgTeste", "", {}, "@faixa"},
          {TipoBloco::Grade, "rlbISSQN", "Detalhamento dos Tributos",
           {{{"Atividade do Município", "atividadeMunicipio", 3}, {"Alíquota", "aliquota", 1, true, 10},
             {"Item da LC116/2003", "itemLista", 1, false, 10}, {"Cód. NBS", "nbs", 1, false, 10},
             {"Cód. CNAE", "cnae", 1, false, 10}},
            {{"Valor Total dos Serviços", "r.valorServicos", 1, true, 10},
             {"Desconto Incondicionado", "r.descontoIncondicionado", 1, false, 10},
             {"Deduções Base Cálculo", "r.deducoes", 1, false, 10}, {"Base de Cálculo", "r.baseCalculo", 1, false, 10},
             {"Total do ISSQN", "r.valorIss", 1, false, 10}, {"ISSQN Retido", "issRetido", 1, false, 10},
             {"Desconto Condicionado", "r.descontoCondicionado", 1, false, 10}},
            {{"PIS", "r.pis", 1, false, 10}, {"COFINS", "r.cofins", 1, false, 10}, {"INSS", "r.inss", 1, false, 10},
             {"IRRF", "r.ir", 1, false, 10}, {"CSLL", "r.csll", 1, false, 10},
             {"Outras Retenções", "r.outrasRetencoes", 1, false, 10},
             {"Valor ISSQN Retido", "r.issRetidoValor", 1, false, 10},
             {"Valor Líquido da Nota Fiscal", "r.valorLiquido", 1.4, true, 10}}}},
          {TipoBloco::Texto, "rbOutrasInformacoes", "Informações Adicionais", {}, "@informacoesAdicionais"},
          Rodape(),
          nfse::danfse::BlocoCanhotoRetrato("prest.razao"),
      }};
  return l;
}

using nfse::danfse::Apar;
using nfse::danfse::Cep;
using nfse::danfse::Data;
using nfse::danfse::Ou;
// Plain amount without a currency sign; texts that need "R$ " add it themselves.
std::string Dinheiro(Currency v) { return FormatarValor(v.ToDouble()); }

// One sign out of four is enough: the flag set on the printer, a cancellation date in the note,
// the note's status or the status of its RPS. A note that carries just a cancellation date is
// therefore treated as cancelled even if the caller never set the flag.
bool Cancelado(const TNFSe& n, bool cancelada) {
  return cancelada || n.NfseCancelamento.DataHora != 0 || n.SituacaoNfse == snCancelado ||
         n.StatusRps == srCancelado;
}

// The provider address of three lines, as the portrait and ISSnet layouts print it.
std::string EnderecoPrestador(const TPrestadorConfig& p) {
  // Number and complement bring their own separators, so an empty one leaves no stray comma or
  // space: "Rua A", "10" and "Sala 2" give "Rua A, 10 Sala 2", and without the number "Rua A Sala
  // 2".
  std::string l1 = Apar(p.Endereco);
  if (!Apar(p.Numero).empty()) l1 += ", " + Apar(p.Numero);
  if (!Apar(p.Complemento).empty()) l1 += " " + Apar(p.Complemento);
  std::string l2 = Apar(p.Bairro) + " - " + Apar(p.Municipio) + " - " + Apar(p.UF);
  if (!Apar(p.CEP).empty()) l2 += " CEP: " + Cep(p.CEP);
  std::string l3;
  if (!Apar(p.Fone).empty()) l3 = "Fone: " + printouts::FormatarFone(p.Fone);
  // The joining space is added only after a phone, so an e-mail alone starts the line.
  if (!Apar(p.EMail).empty()) l3 += (l3.empty() ? "" : " ") + std::string("e-mail: ") + Apar(p.EMail);
  // Both line breaks are written whatever is filled in, so the text keeps three lines; the last is
  // empty when there is neither phone nor e-mail.
  return l1 + "\n" + l2 + "\n" + l3;
}

// Builds the taker's one-line address from the note. The caller passes exterior as false for
// SimplISS, so there a foreign address is written in the national form.
std::string EnderecoTomador(const TDadosTomador& t, const TTomadorConfig& f, bool exterior) {
  const auto& e = t.Endereco;
  if (Apar(e.Endereco).empty()) return Apar(f.Endereco) + " - CEP: " + Cep(e.CEP);
  // The country takes the place of number, district and CEP for a taker abroad: street "Main
  // Street 5" with country "Portugal" gives "Main Street 5, Pais: Portugal". The test for an empty
  // street comes first, so this line can count on having one.
  if (exterior && e.UF == "EX") return Apar(e.Endereco) + ", Pais: " + e.xPais;
  return Apar(e.Endereco) + ", " + Apar(e.Numero) + " - " + Apar(e.Bairro) + " - CEP: " + Cep(e.CEP);
}

// Chosen once per report from Provedor. The same value selects the layout and steers the filling
// of the keys, so a new form needs its table, its item order and its branches in Relatorio
// together.
enum class Forma : std::uint8_t { Retrato, SimplISS, ISSnet };

}  // namespace

// Starts in production, so the homologation banner stays off until the caller sets Producao to
// snNao.
TNFSeXDANFSeClass::TNFSeXDANFSeClass() { Producao = snSim; }

// Links the engine the notes and settings are read from. It has to be done before printing,
// because Relatorio uses the component directly.
void TNFSeXDANFSeClass::SetComponenteNFSe(dfe::TComponent* Value) {
  Vincular(Value, "DANFSeX.ComponenteNFSe deve ser do tipo TMotorNFSeX");
}

// The base class has no layout to print with, so its four print methods just throw; TNFSeXDANFSeRL
// supplies the working ones.
void TNFSeXDANFSeClass::VisualizarDANFSe(TNFSe*) { throw std::runtime_error("VisualizarDANFSe"); }
void TNFSeXDANFSeClass::ImprimirDANFSe(TNFSe*) { throw std::runtime_error("ImprimirDANFSe"); }
void TNFSeXDANFSeClass::ImprimirDANFSePDF(TNFSe*) { throw std::runtime_error("ImprimirDANFSePDF"); }
std::string TNFSeXDANFSeClass::ImprimirDANFSePDFStream(TNFSe*) { throw std::runtime_error("ImprimirDANFSePDF"); }

// Derives the PDF folder from the component's file settings and the first loaded note. With no
// component or no notes there is nothing to derive it from, and the given path returns unchanged.
std::string TNFSeXDANFSeClass::GetSeparadorPathPDF(const std::string& aPath) const {
  if (!ComponenteNFSe() || ComponenteNFSe()->NotasFiscais().Count() == 0) return aPath;
  auto& conf = ComponenteNFSe()->Configuracoes();
  const TNFSe& n = ComponenteNFSe()->NotasFiscais()[0].NFSe();
  // CNPJ and state registration go in as bare digits, because a formatted CNPJ contains a slash
  // that would read as a folder separator: "12.345.678/0001-95" becomes "12345678000195". The date
  // is the note's issue date or the present moment, depending on EmissaoPathNFSe.
  return conf.Arquivos().GetPath(aPath, conf.Arquivos().AdicionarLiteral ? "NFSe" : "",
                                 qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.CpfCnpj),
                                 qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.InscricaoEstadual),
                                 conf.Arquivos().EmissaoPathNFSe ? n.DataEmissao : dfe::Agora());
}

// Fills Prestador field by field, offering the note's value first and the configured issuer's as
// the alternative, so one address can combine both sources. It reads the first loaded note
// whichever note is being printed, which presumes that notes loaded together share a provider. The
// early return leaves Prestador as the caller set it, and the logo is not touched in either case.
void TNFSeXDANFSeClass::PreencherDadosPrestador() {
  if (!ComponenteNFSe() || ComponenteNFSe()->NotasFiscais().Count() == 0) return;
  const auto& p = ComponenteNFSe()->NotasFiscais()[0].NFSe().Prestador;
  const auto& e = ComponenteNFSe()->Configuracoes().Geral().Emitente;
  const auto& d = e.DadosEmitente;
  Prestador.RazaoSocial = Ou(p.RazaoSocial, e.RazSocial);
  Prestador.CNPJ = Ou(p.IdentificacaoPrestador.CpfCnpj, e.CNPJ);
  Prestador.InscricaoMunicipal = Ou(p.IdentificacaoPrestador.InscricaoMunicipal, e.InscMun);
  Prestador.InscricaoEstadual = Ou(p.IdentificacaoPrestador.InscricaoEstadual, d.InscricaoEstadual);
  Prestador.NomeFantasia = Ou(p.NomeFantasia, d.NomeFantasia);
  Prestador.Endereco = Ou(p.Endereco.Endereco, d.Endereco);
  Prestador.Numero = Ou(p.Endereco.Numero, d.Numero);
  Prestador.Complemento = Ou(p.Endereco.Complemento, d.Complemento);
  Prestador.Bairro = Ou(p.Endereco.Bairro, d.Bairro);
  Prestador.CEP = Ou(p.Endereco.CEP, d.CEP);
  Prestador.UF = Ou(p.Endereco.UF, d.UF);
  Prestador.Municipio = Ou(p.Endereco.xMunicipio, d.Municipio);
  Prestador.CodigoMunicipio = Ou(p.Endereco.CodigoMunicipio, d.CodigoMunicipio);
  Prestador.Fone = Ou(p.Contato.Telefone, d.Telefone);
  Prestador.EMail = Ou(p.Contato.Email, d.Email);
}

// Gives NotasDaImpressao the requested note and a collector that appends each note loaded in the
// component. The collected pointers refer to notes the component owns, so its list must not change
// while they are in use.
std::vector<TNFSe*> TNFSeXDANFSeRL::Notas(TNFSe* NFSe) {
  return nfse::danfse::NotasDaImpressao(NFSe, ComponenteNFSe(), [](TMotorNFSeX& c, std::vector<TNFSe*>& v) {
    for (std::size_t i = 0; i < c.NotasFiscais().Count(); ++i) v.push_back(&c.NotasFiscais()[i].NFSe());
  });
}

// Builds the report for one note. The note is taken by non-const reference because computed item
// amounts are written into it. The order matters: provider data first, then the values, then
// mounting, and margins and scale last, on the finished report.
report::Report TNFSeXDANFSeRL::Relatorio(TNFSe& n) {
  TMotorNFSeX& comp = *ComponenteNFSe();
  PreencherDadosPrestador();
  Provedor = comp.Configuracoes().Geral().Provedor;
  // Two providers have their own form and the rest share the portrait. The national standard is
  // thus a portrait too, with nacional changing some captions and fields.
  const Forma forma = Provedor == proISSNet ? Forma::ISSnet : Provedor == proSimplISS ? Forma::SimplISS : Forma::Retrato;
  // May be null, so each use below is guarded. Without a provider the line-break marker is empty
  // and the texts that need its descriptions are left unset.
  INFSeXProvider* prov = comp.Provider().get();
  const std::string marcador = prov ? prov->ConfigGeral().QuebradeLinha : std::string();
  const bool nacional = Provedor == proPadraoNacional;

  Folha f;
  auto& v = f.valores;
  const auto& s = n.Servico;
  const auto& val = s.Valores;
  f.logo = Logo;
  f.logoPrestador = Prestador.Logo;
  f.link = Apar(n.Link);
  f.titulo = "NFSe - " + n.Numero;
  f.palavrasChave = "Número:" + n.Numero + "; Data de emissão: " + Data("dd/mm/yyyy", n.DataEmissao) +
                    "; Tomador: " + n.Tomador.RazaoSocial + "; CNPJ: " + n.Tomador.IdentificacaoTomador.CpfCnpj +
                    "; Valor total: " + Dinheiro(val.ValorServicos);
  // SimplISS follows the printer's own DetalharServico property, while the other forms follow the
  // provider's configuration and count as not detailed when there is no provider.
  f.detalhado = forma == Forma::SimplISS ? DetalharServico : (prov && prov->ConfigGeral().DetalharServico);
  // The key has to agree with f.detalhado: the flag decides whether rows are filled, the key is
  // the condition the layout bands name.
  if (f.detalhado) v["detalhado"] = "S";
  if (!f.link.empty()) v["link"] = f.link;

  // Header and note data.
  std::string pref = Prefeitura;
  // ISSnet keeps at most three header lines. "A;B;C;D" yields A, B and C and drops D, since the
  // loop stops at three parts and the remainder is added only below that number. "A;B" yields A
  // from the loop and B as the remainder.
  if (forma == Forma::ISSnet) {
    std::vector<std::string> partes;
    std::size_t ini = 0;
    for (std::size_t p; partes.size() < 3 && (p = pref.find(';', ini)) != std::string::npos; ini = p + 1)
      partes.push_back(pref.substr(ini, p - ini));
    if (partes.size() < 3) partes.push_back(pref.substr(ini));
    pref.clear();
    // The break is added only once some text is there, so empty leading parts vanish (";B" gives
    // "B") while one in the middle keeps its blank line.
    for (const auto& p : partes) pref += (pref.empty() ? "" : "\n") + p;
  } else {
    // The other forms keep all parts, however many the text has.
    pref = nfse::danfse::Quebrar(pref, ";");
  }
  v["prefeitura"] = pref;
  v["numero"] = n.Numero;
  v["numero11"] = nfse::danfse::Numero11(n.Numero);
  v["serieE"] = "E";
  v["serieDocumento"] = "Nota FIscal de Serviço\nEletrônica - NFS-e";
  // A time part of exactly zero is taken as no time given, so the date prints alone instead of
  // with "00:00:00".
  v["dataEmissao"] = dfe::TimePart(n.DataEmissao) == 0 ? Data("dd/mm/yyyy", n.DataEmissao)
                                                       : Data("dd/mm/yyyy hh:nn:ss", n.DataEmissao);
  v["dataEmissaoMin"] = Data("dd/mm/yyyy hh:nn", n.DataEmissao);
  v["dataEmissaoSeg"] = Data("dd/mm/yyyy hh:nn:ss", n.DataEmissao);
  v["dataEmissaoRps"] = Data("dd/mm/yyyy", n.DataEmissaoRps);
  v["nfseSubstituida"] = n.NfseSubstituida;
  // Passed on as a placeholder, since the page count is not known while the values are being
  // filled.
  v["pagina"] = "{PAGE}/{PAGES}";
  v["competencia"] = Data("mm/yyyy", n.Competencia);
  v["competenciaDia"] = Data("dd/mm/yyyy", n.Competencia);
  // Number "123" with series "A" gives "123/A"; without a series the slash goes too.
  v["rps"] = n.IdentificacaoRps.Numero + (n.IdentificacaoRps.Serie.empty() ? "" : "/" + n.IdentificacaoRps.Serie);
  v["rpsNumero"] = n.IdentificacaoRps.Numero;
  v["rpsSerie"] = n.IdentificacaoRps.Serie;
  v["serieRpsTexto"] = "RPS - Recibo Provisórios de Serviço";
  // The portrait shows the place of service only if the provider's configuration asks for it; the
  // other two forms have a fixed cell for it.
  if (forma != Forma::Retrato || (prov && prov->ConfigGeral().ImprimirLocalPrestServ))
    v["municipioPrestacao"] = s.MunicipioPrestacaoServico;
  v["municipioIncidencia"] = s.xMunicipioIncidencia;
  v["legendaVerificacao"] = nacional ? "Chave de Acesso:" : "Código de Verificação:";
  v["codigoVerificacao"] = n.CodigoVerificacao;
  if (prov) v["responsavelRetencao"] = prov->ResponsavelRetencaoDescricao(s.ResponsavelRetencao);

  // Provider.
  v["prest.razao"] = Prestador.RazaoSocial;
  // The portrait has a single name cell, so the trade name stands in for a missing company name.
  // The other forms print "prest.razao" and "prest.fantasia" in separate cells and need no
  // substitute.
  v["prest.nome"] = Ou(Prestador.RazaoSocial, Prestador.NomeFantasia);
  v["prest.fantasia"] = Prestador.NomeFantasia;
  v["prest.cnpj"] = printouts::FormatarCNPJouCPF(qv::text::SoDigitos(Prestador.CNPJ));
  v["prest.im"] = Prestador.InscricaoMunicipal;
  v["prest.ie"] = Prestador.InscricaoEstadual;
  v["prest.endereco"] = EnderecoPrestador(Prestador);
  {
    // One-line address for SimplISS. Municipality, UF, complement and contacts are left out
    // because that layout gives them cells of their own.
    std::string e = Apar(Prestador.Endereco);
    if (!Apar(Prestador.Numero).empty()) e += ", " + Apar(Prestador.Numero);
    e += " " + Apar(Prestador.Bairro) + " - ";
    if (!Apar(Prestador.CEP).empty()) e += " CEP: " + Cep(Prestador.CEP);
    v["prest.enderecoLinha"] = e;
  }
  v["prest.municipio"] = Prestador.Municipio;
  v["prest.uf"] = Prestador.UF;
  v["prest.complemento"] = Prestador.Complemento;
  v["prest.email"] = Prestador.EMail;
  v["prest.fone"] = printouts::FormatarFone(Prestador.Fone);

  // Taker.
  const auto& t = n.Tomador;
  const auto& id = t.IdentificacaoTomador;
  const std::string digitos = qv::text::SoDigitos(id.CpfCnpj);
  // A CPF has 11 digits and a CNPJ 14, so more than 11 digits selects the CNPJ mask.
  const std::string docFormatado = digitos.size() > 11 ? printouts::FormatarCNPJ(digitos) : printouts::FormatarCPF(digitos);
  // A foreign tax number replaces the document and its caption in the portrait and ISSnet forms.
  // SimplISS has the fixed caption "CPF/CNPJ:" and reads "tom.cpfcnpj", which never holds a NIF.
  const bool comNif = forma != Forma::SimplISS && !id.Nif.empty();
  v["tom.legendaDoc"] = comNif ? "NIF:" : "CPF/CNPJ:";
  // The formatted document is used only if there are digits, so a taker without one gets an empty
  // cell instead of an empty mask.
  v["tom.doc"] = comNif ? id.Nif : (digitos.empty() ? std::string() : docFormatado);
  v["tom.cpfcnpj"] = digitos.empty() ? std::string() : docFormatado;
  v["tom.nome"] = t.RazaoSocial;
  // From here on the printer's own Tomador data serves as the alternative for several fields the
  // note may lack.
  v["tom.ie"] = Ou(id.InscricaoEstadual, Tomador.InscricaoEstadual);
  v["tom.im"] = Ou(id.InscricaoMunicipal, Tomador.InscricaoMunicipal);
  v["tom.endereco"] = EnderecoTomador(t, Tomador, forma != Forma::SimplISS);
  v["tom.complemento"] = Ou(t.Endereco.Complemento, Tomador.Complemento);
  v["tom.fone"] = printouts::FormatarFone(Ou(t.Contato.Telefone, Tomador.Fone));
  v["tom.municipio"] = MunicipioPorNomeOuCodigo(t.Endereco.xMunicipio, t.Endereco.CodigoMunicipio);
  v["tom.uf"] = t.Endereco.UF;
  v["tom.cep"] = Cep(t.Endereco.CEP);
  v["tom.email"] = Ou(t.Contato.Email, Tomador.Email);

  // Description and items. A zero total (and a zero ISS on the portrait) is computed and kept in the note.
  v["discriminacao"] = s.Discriminacao;
  if (f.detalhado) {
    for (std::size_t i = 0; i < n.Servico.ItemServico.Count(); ++i) {
      auto& it = n.Servico.ItemServico[i];
      // Unit price 25,00 and quantity 3 give 75,00. A total already present is left alone, so a
      // second print of the same note does not recompute it.
      if (it.ValorTotal == 0) it.ValorTotal = it.ValorUnitario * Currency::FromDouble(it.Quantidade);
      using nfse::danfse::ValorItem;
      if (forma == Forma::Retrato) {
        // Only the portrait has an ISS column. A base of 200,00 at a rate of 5 gives 200 * 5 / 100
        // = 10,00; a rate of zero leaves the value at zero.
        if (it.ValorISS == 0)
          it.ValorISS = Currency::FromDouble(it.BaseCalculo.ToDouble() * it.Aliquota / 100);
        // The position in the row is the column number in the layout table, so the order here and
        // in the table must change together. The two branches below follow their own tables.
        f.itens.push_back({it.Descricao, ValorItem(it.ValorUnitario.ToDouble()), ValorItem(it.Quantidade),
                           ValorItem(it.ValorTotal.ToDouble()), ValorItem(it.BaseCalculo.ToDouble()),
                           ValorItem(it.ValorISS.ToDouble())});
      } else if (forma == Forma::SimplISS) {
        f.itens.push_back({it.Descricao, it.Tributavel == snSim ? "Sim" : "Não", ValorItem(it.Quantidade),
                           ValorItem(it.ValorUnitario.ToDouble()), ValorItem(it.ValorTotal.ToDouble())});
      } else {
        f.itens.push_back({ValorItem(it.Quantidade), it.Descricao, ValorItem(it.ValorUnitario.ToDouble()),
                           ValorItem(it.ValorTotal.ToDouble())});
      }
    }
  }

  // Service code.
  std::string codigo;
  // With no service description on the note, the portrait lists the code and description of each
  // item, one per line. The other forms do not build this list.
  if (s.xItemListaServico.empty() && forma == Forma::Retrato)
    for (std::size_t i = 0; i < s.ItemServico.Count(); ++i)
      codigo += (codigo.empty() ? "" : "\n") + s.ItemServico[i].ItemListaServico + " - " +
                s.ItemServico[i].xItemListaServico;
  if (!s.xItemListaServico.empty()) {
    v["legendaServico"] = forma == Forma::SimplISS ? "OUTRAS INFORMAÇÕES" : "Código do Serviço:";
    // Plain assignment is enough here: the item list above is built only when the description is
    // empty, so codigo still holds nothing.
    if (!Atividade.empty()) codigo = "Atividade: " + Atividade + "\n";
    codigo += s.ItemListaServico + " - " + s.xItemListaServico;
    if (forma == Forma::Retrato && !s.xCodigoTributacaoMunicipio.empty())
      v["codigoTributacao"] = s.xCodigoTributacaoMunicipio;
  } else if (!Atividade.empty()) {
    v["legendaServico"] = "Atividade:";
    // The activity goes below any item codes already gathered: two items and an activity give
    // three lines, all under the caption "Atividade:".
    codigo += (codigo.empty() ? "" : "\n") + Atividade;
  } else if (!codigo.empty()) {
    v["legendaServico"] = "Código do Serviço:";
  }
  // SimplISS gets the key even with empty text; for the other forms it stays unset when there is
  // nothing to show.
  if (!codigo.empty() || forma == Forma::SimplISS) v["codigoServico"] = codigo;

  // Banner and construction.
  const bool cancelado = Cancelado(n, Cancelada);
  // Cancellation outranks the environment: a cancelled note printed in homologation shows "NFS-e
  // CANCELADA", not the homologation text.
  v["faixa"] = cancelado ? "NFS-e CANCELADA" : Producao == snNao ? kHomologacao : "";
  if (!n.ConstrucaoCivil.CodigoObra.empty() || !n.ConstrucaoCivil.Art.empty()) v["construcao"] = "S";
  // Must follow the two lines above, since either the construction data or the banner text
  // switches the band on.
  if (!v["construcao"].empty() || !v["faixa"].empty()) v["bandaConstrucao"] = "S";
  v["obra"] = n.ConstrucaoCivil.CodigoObra;
  v["art"] = n.ConstrucaoCivil.Art;

  // Values.
  const bool reais = forma == Forma::ISSnet;
  // Writes one amount under its plain key and, for ISSnet, again under "r.": "pis" also gives
  // "r.pis" with "R$ " in front. Scaling by 10000, rounding and dividing back keeps digits past
  // the fourth decimal place out of the formatting.
  auto dinheiro = [&](const char* nome, Currency c) {
    v[nome] = Dinheiro(c);
    if (reais) v[std::string("r.") + nome] = "R$ " + FormatarValor(std::round(c.ToDouble() * 10000) / 10000);
  };
  dinheiro("pis", val.ValorPis);
  dinheiro("cofins", val.ValorCofins);
  dinheiro("ir", val.ValorIr);
  dinheiro("inss", val.ValorInss);
  dinheiro("csll", val.ValorCsll);
  dinheiro("valorServicos", val.ValorServicos);
  dinheiro("descontoIncondicionado", val.DescontoIncondicionado);
  dinheiro("descontoCondicionado", val.DescontoCondicionado);
  dinheiro("retencoesFederais", val.RetencoesFederais);
  dinheiro("outrasRetencoes", val.OutrasRetencoes);
  dinheiro("issRetidoValor", val.ValorIssRetido);
  dinheiro("valorLiquido", val.ValorLiquidoNfse);
  dinheiro("deducoes", val.ValorDeducoes);
  dinheiro("baseCalculo", val.BaseCalculo);
  dinheiro("valorIss", val.ValorIss);
  // Fixed text for the SimplISS cell; it is not read from the note.
  v["naoTributavel"] = "0,00";
  v["aliquota"] = FormatarAliquota(val.Aliquota);
  v["itemLista"] = s.ItemListaServico;
  v["nbs"] = s.CodigoNBS;
  v["cnae"] = s.CodigoCnae;
  v["atividadeMunicipio"] = n.DescricaoCodigoTributacaoMunicipio;
  // A value other than these three prints as an empty cell.
  v["recolhimento"] = val.IssRetido == stRetencao ? "Com Retenção"
                      : val.IssRetido == stNormal ? "Sem Retenção"
                      : val.IssRetido == stSubstituicao ? "Substituição" : "";
  if (prov) {
    const std::string natureza = prov->NaturezaOperacaoDescricao(n.NaturezaOperacao);
    // The national standard leaves out the nature of operation, as it does the cultural incentive
    // flag below.
    if (!natureza.empty() && !nacional) v["naturezaOperacao"] = natureza;
    v["regimeEspecial"] = prov->RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao);
    // The national standard has its own Simples Nacional field, OptanteSN. Other providers use the
    // yes/no field, which the portrait prints only when the configuration asks for it.
    if (nacional)
      v["optanteSimples"] = NFSeXConversao::OptanteSNToDesc(n.OptanteSN);
    else if (forma != Forma::Retrato || prov->ConfigGeral().ImprimirOptanteSN)
      v["optanteSimples"] = prov->SimNaoDescricao(n.OptanteSimplesNacional);
    if (!nacional) v["incentivador"] = prov->SimNaoDescricao(n.IncentivadorCultural);
    v["issRetido"] = prov->SituacaoTributariaDescricao(val.IssRetido);
  }
  // The tourist tax is only mentioned, not added here: a tax of 5,00 and a note total of 105,00
  // give "VALOR TOTAL DA NOTA + (Taxa Turismo 5,00) = R$ 105,00".
  v["linhaTotal"] = val.ValorTaxaTurismo > 0
                        ? "VALOR TOTAL DA NOTA + (Taxa Turismo " + Dinheiro(val.ValorTaxaTurismo) + ") = R$ " +
                              Dinheiro(val.ValorTotalNotaFiscal)
                        : "VALOR TOTAL DA NOTA = R$ " + Dinheiro(val.ValorTotalNotaFiscal);

  // Other information.
  std::string outras;
  // Puts a break between entries and none before the first, so callers can skip empty texts
  // without leaving blank lines.
  auto linha = [&](const std::string& l) { outras += (outras.empty() ? "" : "\n") + l; };
  // The printer's own text is split at ";", while texts from the note use the provider's marker.
  const std::string imp = nfse::danfse::Quebrar(OutrasInformacaoesImp, ";");
  const std::string daNota = nfse::danfse::Quebrar(n.OutrasInformacoes, marcador);
  if (forma == Forma::Retrato && s.MunicipioIncidencia != 0)
    linha("Cód./Município da incidência do ISSQN: " + std::to_string(s.MunicipioIncidencia) + " / " +
          s.xMunicipioIncidencia);
  // Only one of the two texts is printed. SimplISS prefers the note's and falls back on the
  // printer's; the other forms do the reverse.
  if (forma == Forma::SimplISS) {
    if (!daNota.empty()) linha(daNota);
    else if (!imp.empty()) linha(imp);
  } else {
    if (!imp.empty()) linha(imp);
    else if (!daNota.empty()) linha(daNota);
  }
  // Complementary information is added to whichever text was chosen, not in place of it.
  if (!n.InformacoesComplementares.empty()) linha(nfse::danfse::Quebrar(n.InformacoesComplementares, marcador));
  if (forma == Forma::Retrato && !s.infoCompl.xInfComp.empty())
    linha(nfse::danfse::Quebrar(s.infoCompl.xInfComp, marcador));
  // One text under three keys, because the layouts name it differently: SimplISS reads
  // "observacoes" and ISSnet "informacoesAdicionais".
  v["outrasInformacoes"] = outras;
  v["observacoes"] = outras;
  v["informacoesAdicionais"] = outras;

  // Footer and stub.
  v["impressao"] = nfse::danfse::TextoImpressao("DATA E HORA DA IMPRESSÃO: ", Usuario, Prestador.UF);
  // SimplISS has a single cell for both, so the print stamp and the developer text are joined
  // here; the other keys keep them apart.
  v["impressaoSimplISS"] = nfse::danfse::TextoImpressao("Impresso em ", Usuario, Prestador.UF) + "   " +
                           nfse::danfse::TextoDesenvolvedor(Sistema, Site);
  v["desenvolvedor"] = nfse::danfse::TextoDesenvolvedor(Sistema);
  if (forma == Forma::ISSnet) v["site"] = Site;
  // Condition for the receipt stub; without the key a block that names "canhoto" as its condition
  // is left out.
  if (ImprimeCanhoto) v["canhoto"] = "S";
  // The total on the stub is the net amount, not the note total printed by "linhaTotal".
  v["canhoto.linha"] = "Emissão:" + Data("dd/mm/yy", n.DataEmissao) + "-Tomador:" + t.RazaoSocial +
                       "-Total:" + Dinheiro(val.ValorLiquidoNfse);
  // Blank rule for the receiver to date by hand.
  v["canhoto.data"] = "_______ / _______ / __________";

  const Layout& layout = forma == Forma::ISSnet ? ISSnet() : forma == Forma::SimplISS ? SimplISS() : Retrato();
  report::Report r = nfse::danfse::Montar(layout, f);
  printouts::TDFeReportPdf::AjustarMargem(r, *this);
  printouts::DfeAplicarEscala(r, *this);
  return r;
}

// Builds the reports for all notes before sending them as one job, so an exception on any note
// stops the run before anything is printed.
void TNFSeXDANFSeRL::ImprimirDANFSe(TNFSe* NFSe) {
  const auto notas = Notas(NFSe);
  std::vector<report::Report> job;
  for (TNFSe* n : notas) job.push_back(Relatorio(*n));
  nfse::danfse::EmitirJob(job, *this);
}

// Writes a separate file per note, one after another, so files already written remain if a later
// note throws.
void TNFSeXDANFSeRL::ImprimirDANFSePDF(TNFSe* NFSe) {
  const auto notas = Notas(NFSe);
  for (TNFSe* n : notas) {
    report::Report r = Relatorio(*n);
    // The default name comes from the note's identifier and is used when NomeDocumento is blank.
    const std::string padrao = ComponenteNFSe()->GetNumID(n) + "-nfse.pdf";
    const std::string nome = Apar(NomeDocumento()).empty() ? padrao : Apar(NomeDocumento());
    const std::filesystem::path caminho(nome);
    // A name that brings its own folder is used as it stands; a bare "a.pdf" is placed under
    // PathPDF, with the delimiter added first.
    const std::string arquivo =
        caminho.has_parent_path() ? nome : printouts::IncluirDelimitador(PathPDF()) + nome;
    // Runs once per note, so after several notes the last call carries the last file's result.
    SetArquivoPDF(nfse::danfse::GravarPDF(r, *this, arquivo));
  }
}

// Returns all the notes as one PDF in memory. No file is written, and unlike ImprimirDANFSePDF it
// does not call SetArquivoPDF.
std::string TNFSeXDANFSeRL::ImprimirDANFSePDFStream(TNFSe* NFSe) {
  const auto notas = Notas(NFSe);
  std::vector<report::Report> job;
  for (TNFSe* n : notas) job.push_back(Relatorio(*n));
  return nfse::danfse::BytesPDF(job);
}

}  // namespace nfse::provider::danfse
