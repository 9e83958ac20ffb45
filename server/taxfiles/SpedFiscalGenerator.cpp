// The SPED Fiscal from one ordered stream of the month, read once. One statement reads the month's
// documents (escrituracao.documentos, computed once) with the items of those in force
// (escrituracao.itens_consulta over the period's notes as their own tables count them, so that the
// planner joins a month's items to their products and codes in bulk), in the file's order: block C's
// notes by date, model, series and number, then the CT-e block D writes, then the rest; a note's items
// by CST, CFOP and rate, which are its analytic lines. The one sort (in memory: the generation's
// work_mem) hands the rows straight out, and each register is made as its rows pass: C100 with the sums
// of its items, C101, an inbound note's C170 by item number, C190 with its amounts summed exactly by
// the program (as PostgreSQL sums numeric), the month's E110 sums and each state's; and from the same
// rows what the other blocks and the checks need: the people, products, units, natures and accounts
// block 0 names, the documents of block D, the sums of 1400 and the series of 1700, each document for
// the checks of its key and of its being written in the file. No table of the month is made. Block 0
// comes first in the file but names what the stream finds, so block C's registers are kept as the
// stream makes them and written after it, with each refusal where its register goes. Apart from the
// stream: the establishment, the CIAP, the inventory, the cards, the CF-e SAT (their own statements),
// the named people's and products' own columns, the inbound items' adjustments, and block D's own
// tables for the stream's CT-e; a check of keys or documents that fails reads the documents again in
// their own order, to name the first that fails, as the checks name it.
#include "server/taxfiles/SpedFiscalGenerator.h"

#include "platform/data/DateTime.h"
#include "platform/data/Decimal.h"
#include "platform/text/Documentos.h"
#include "platform/text/Efd.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Leiaute.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/VerificacaoArquivo.h"
#include "platform/text/Inteiro.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

namespace qvserver {

std::string SpedFiscalVersao(int ano, int mes) {
  (void)mes;
  // From 2013 on the guide's table gives one layout a calendar year: 007 for 2013, 018 for 2024.
  if (ano < 2013) return {};
  char b[8];
  std::snprintf(b, sizeof b, "%03d", ano - 2006);
  return b;
}

namespace spedfiscaldetail {

namespace efd = qv::text::efd;
using Linha = std::vector<std::string>;

bool Marcado(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() == 1;
  if (v.is_string()) return qv::text::Apara(v.get<std::string>()) == "1";
  return false;
}

struct Opcoes {
  bool rB = false, rK = false, r1400 = false, r1600 = false, r1700 = false, apuracao = false;
  std::string perfil = "A", indativ = "1";
  std::string codReceita;  // E116's COD_REC: the state's revenue code for the month's ICMS
  int diaVencimento = 10;  // E116's DT_VCTO: this day of the month after the period
};

Opcoes LeOpcoes(std::string_view texto) {
  Opcoes o;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(texto);
  if (!j.is_object()) return o;
  for (const auto& [chave, v] : j.items()) {
    const std::string k = qv::text::Minusculas(chave);
    if (k == "rb") o.rB = Marcado(v);
    else if (k == "rk") o.rK = Marcado(v);
    else if (k == "r1400") o.r1400 = Marcado(v);
    else if (k == "r1600") o.r1600 = Marcado(v);
    else if (k == "r1700") o.r1700 = Marcado(v);
    else if (k == "apuracao") o.apuracao = Marcado(v);
    else if (k == "perfil" && v.is_string() && !v.get<std::string>().empty()) o.perfil = v.get<std::string>();
    else if (k == "codreceita" && v.is_string()) o.codReceita = v.get<std::string>();
    else if (const auto dia = k == "diavencimento" ? qv::text::InteiroJson<int>(v) : std::nullopt; dia && *dia >= 1 &&
             *dia <= 28)
      o.diaVencimento = *dia;
    else if (k == "indativ") o.indativ = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : o.indativ;
  }
  return o;
}

// The CFOP's first digit: entries 1–3, outputs 5–7.
bool Saida(std::string_view cfop) { return !cfop.empty() && cfop[0] >= '5' && cfop[0] <= '7'; }
bool Entrada(std::string_view cfop) { return !cfop.empty() && cfop[0] >= '1' && cfop[0] <= '3'; }
// Entries whose ICMS the document does not credit: fixed assets (bought, under ST, or transferred in),
// credited through the CIAP in 48 parcels, and the transfer of a balance between establishments, by
// an adjustment. By the Guia Prático's "enfoque do declarante" an entry carries the tax only where the
// declarant takes the credit in that document, so their lines go without ICMS (C100, C170, C190) and
// E110's credits are the sum of the entries' C190.
constexpr std::string_view kCfopsCreditoFora[] = {"1551", "2551", "3551", "1406", "2406", "1552", "2552", "1605"};
bool CreditoForaDoTotal(std::string_view cfop) {
  return std::find(std::begin(kCfopsCreditoFora), std::end(kCfopsCreditoFora), cfop) != std::end(kCfopsCreditoFora);
}
// Outputs that the CIAP credit counts as taxed: the ICMS CSTs that tax the operation, and exports.
bool TributadaOuExportacao(std::string_view cst, std::string_view cfop) {
  if (!cfop.empty() && cfop[0] == '7') return true;
  const std::string_view t = cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
  return cst.size() == 3 && (t == "00" || t == "10" || t == "20" || t == "70");
}

// Where an adjustment of a document's item (a 10-character code of Tabela 5.3) sums in E110: its third
// character is the reflex on the assessment (0–2 credit, 3–5 debit), its fourth the kind of assessment,
// of which 0 and 3–8 are the own operations' ICMS; ST and DIFAL (1, 2), deductions, special debits and
// the merely informative codes do not enter these two fields.
enum class ReflexoAjuste { Nenhum, Debito, Credito };
ReflexoAjuste ReflexoDoAjuste(std::string_view codigo) {
  if (codigo.size() < 4) return ReflexoAjuste::Nenhum;
  const char tipo = codigo[3];
  if (tipo != '0' && (tipo < '3' || tipo > '8')) return ReflexoAjuste::Nenhum;
  if (codigo[2] >= '0' && codigo[2] <= '2') return ReflexoAjuste::Credito;
  if (codigo[2] >= '3' && codigo[2] <= '5') return ReflexoAjuste::Debito;
  return ReflexoAjuste::Nenhum;
}

// Where an adjustment of a document's item sums, by its code's fourth character: the own operations'
// ICMS (0 and 3–8) in E110, ST (1) in its state's E210, DIFAL and FCP (2) in its state's E310. The
// state is the code's first two letters.
enum class ApuracaoDoAjuste { Propria, St, Difal };
ApuracaoDoAjuste ApuracaoDe(std::string_view codigo) {
  if (codigo.size() >= 4 && codigo[3] == '1') return ApuracaoDoAjuste::St;
  if (codigo.size() >= 4 && codigo[3] == '2') return ApuracaoDoAjuste::Difal;
  return ApuracaoDoAjuste::Propria;
}
ReflexoAjuste SentidoDoAjuste(std::string_view codigo) {
  if (codigo.size() < 3) return ReflexoAjuste::Nenhum;
  if (codigo[2] >= '0' && codigo[2] <= '2') return ReflexoAjuste::Credito;
  if (codigo[2] >= '3' && codigo[2] <= '5') return ReflexoAjuste::Debito;
  return ReflexoAjuste::Nenhum;
}

// The sums of E110 and of the CIAP's share of taxed outputs, gathered as the analytic lines go out.
struct Apuracao {
  std::int64_t debitos = 0, creditos = 0;
  std::int64_t saidas = 0, saidasTributadas = 0;
  std::int64_t ipiDebitos = 0, ipiCreditos = 0;
  std::int64_t ajDocDebitos = 0, ajDocCreditos = 0;  // the documents' adjustments (C197)
  std::map<std::pair<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> ipiPorCfop;  // (cfop, cst)
};

// A state's ST (E200) and DIFAL/FCP (E300) assessments, from the month's outputs and the documents'
// adjustments of the state's codes. The program keeps no balance of either carried between months
// and no assessment adjustment of its own for them (E220, E311): those fields go as 0.
struct ApuracaoUf {
  std::int64_t retencaoSt = 0, ajDebitosSt = 0, ajCreditosSt = 0;
  std::int64_t difal = 0, fcp = 0, ajDebitosDifal = 0, ajCreditosDifal = 0;
  bool st = false, comDifal = false;
};

// The states whose EFD takes the CF-e SAT summed by equipment and day (C860/C890) rather than one by
// one (C800/C850). The Guia Prático leaves the choice to each state: São Paulo, where the SAT runs,
// takes the summary.
bool CfeResumido(std::string_view uf) { return uf == "SP"; }

// Where the file writes each document of the period, by the Guia Prático's registers for its model: the
// notes of block C's models in C100, the CF-e SAT one by one in C800 or in its equipment's day (C860),
// the CT-e and CT-e OS issued and taken in D100; the services, whose tax is the municipalities' ISS,
// in no register of this file.
verificacao::OndeVaiODocumento OndeVai(bool cfeResumido) {
  return [cfeResumido](const verificacao::DocumentoDoPeriodo& d) -> verificacao::Destino {
    using verificacao::DoModelo;
    if ((d.tipo == "NFE" || d.tipo == "ENTRADA" || d.tipo == "NFCE") && DoModelo(d, {"01", "1B", "04", "55", "65"}))
      return verificacao::RegistroEfd(d, "C100");
    if (d.tipo == "CFE" && cfeResumido)
      return {"C860", {{"COD_MOD", "59"}, {"NR_SAT", d.serie}, {"DT_DOC", efd::DataIso(d.data)}}, "DOC_INI", "DOC_FIM", ""};
    if (d.tipo == "CFE") return {"C800", {{"COD_MOD", "59"}, {"NUM_CFE", d.numero}, {"NR_SAT", d.serie}}, "", "", ""};
    if (d.tipo == "CTE" || d.tipo == "CTEOS" || (d.tipo == "NFSE_ENTRADA" && DoModelo(d, {"57", "67"})))
      return verificacao::RegistroEfd(d, "D100");
    if (d.tipo == "NFSE" || (d.tipo == "NFSE_ENTRADA" && d.modelo == "00"))
      return {"", {}, "", "", "o serviço, cujo imposto é o ISS, não é do arquivo do ICMS e do IPI"};
    return {};
  };
}

// The month's outputs for the CIAP's share: all, and those taxed or exported.
std::pair<std::int64_t, std::int64_t> SaidasDoMes(Snapshot& s, const std::string& periodo) {
  std::int64_t total = 0, tributadas = 0;
  const auto soma = [&](const RowView& v) {
    const std::int64_t opr = Centavos(v.text(2));
    const std::string cfop(v.text(1));
    if (!Saida(cfop)) return;
    total += opr;
    if (TributadaOuExportacao(v.text(0), cfop)) tributadas += opr;
  };
  s.query("SELECT a.cst, a.cfop, sum(a.valor_operacao) FROM " + DocumentosDoMes(s, periodo) + " d JOIN " +
      AnaliticoDoMes(s, periodo) + " a ON a.tipo = d.tipo AND a.documento = d.documento "
              "WHERE d.tipo IN ('NFE', 'NFCE') AND d.situacao = 'A' GROUP BY a.cst, a.cfop",
          soma);
  s.query("SELECT coalesce(o.cor_ds_origem, '0') || coalesce(c.cst_ds_cst, '00'), d.cfop, sum(d.valor_total) "
          "FROM " + DocumentosDoMes(s, periodo) + " d LEFT JOIN public.cte t ON d.tipo = 'CTE' AND "
          "t.cte_cd_cte = d.documento LEFT JOIN public.cteos o2 ON d.tipo = 'CTEOS' AND o2.cto_cd_cto = d.documento "
          "LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = coalesce(t.cte_cd_cst, o2.cto_cd_cst) "
          "LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = coalesce(t.cte_cd_cstorigem, o2.cto_cd_cstorigem) "
          "WHERE d.tipo IN ('CTE', 'CTEOS') AND d.situacao = 'A' GROUP BY 1, 2",
          soma);
  return {total, tributadas};
}


// One generation of the file, a member for each register block in the file's order; what a block
// needs from those before it (the names of block 0, the sums of C and D) is kept here.
// Cents times the eight-decimal index as the file prints it ("%.8Lf" of a ratio in [0, 1]: "0.12345678",
// "1.00000000"), to the cent, half up: in whole numbers, so the product is the printed index's exactly.
std::int64_t PorIndice(std::int64_t centavos, std::string_view indice) {
  const auto ponto = indice.find('.');
  const auto inteira = qv::text::LeDigitos<std::int64_t>(indice.substr(0, ponto));
  const auto fracao = ponto == std::string_view::npos ? std::optional<std::int64_t>(0)
                                                      : qv::text::LeDigitos<std::int64_t>(indice.substr(ponto + 1));
  if (!inteira || !fracao || (ponto != std::string_view::npos && indice.size() - ponto - 1 != 8))
    throw std::logic_error("índice de apropriação fora da forma de oito casas: " + std::string(indice));
  using qv::text::Inteiro128;
  constexpr Inteiro128 kEscala = 100'000'000;
  const Inteiro128 unidades = static_cast<Inteiro128>(*inteira) * kEscala + *fracao;
  return qv::text::Estreito<std::int64_t>((static_cast<Inteiro128>(centavos) * unidades + kEscala / 2) / kEscala,
                                           "valor apropriado pelo índice");
}

class EscritaSpedFiscal {
 public:
  EscritaSpedFiscal(const TaxFileRequest& r, Snapshot& s, std::string& out)
      : r_(r), s_(s), out_(out), w_(efd::TipoEfd::IcmsIpi, [&out](std::string_view l) { out += l; }, &qv::text::leiaute::EfdIcmsIpi()) {
    e_ = std::to_string(r.empresa);
    ini_ = "'" + r.primeiroDia() + "'::date";
    fim_ = "'" + r.ultimoDia() + "'::date";
    periodo_ = e_ + ", " + ini_ + ", " + fim_ + ", " + std::to_string(r.ambiente);
    periodoSemAmbiente_ = e_ + ", " + ini_ + ", " + fim_;
    dtIni_ = efd::DataIso(r.primeiroDia());
    dtFim_ = efd::DataIso(r.ultimoDia());
  }

  // The file, with the checks of its people and keys first; the balance the month carries.
  std::int64_t Gera(const std::string& versao) {
    LeEmpresa();
    ReuneCadastros();
    Verifica();
    Bloco0(versao);
    BlocoB();
    BlocoC();
    BlocoD();
    BlocoE();
    BlocoG();
    BlocoH();
    BlocoK();
    Bloco1();
    w_.Encerra();
    verificacao::Escritas(chaves_, out_);
    if (!escritos_->Escritos(out_)) escritos_->NomeiaOPrimeiro(s_, verificacao::ConsultaDosDocumentos(s_, r_, false));
    return saldoTransportar_;
  }

 private:
  struct Estabelecimento {
    std::string cnpj, ie, im, nome, fantasia, codMun, uf, logradouro, numero, complemento, bairro, cep, fone, email;
  };
  struct ItemInventario {
    std::int64_t produto;
    std::string codigo, unidade, quantidade, custo, valor, data;
  };
  struct Bem {
    std::string ciap, codigo, dataMov, produto, descricao, funcao, codCcus, nomeCcus, conta, codAjuste, descAjuste,
        movimento;
    std::int64_t icms, icmsSt, icmsFrete;
    int parcela;
  };
  struct ItemBem {
    std::string ciap, modelo, serie, numero, chave, data, item, codigo, quantidade, unidade;
    std::int64_t participante;
    std::int64_t icms, icmsSt, icmsFrete;
  };
  // A parcel of an earlier month that month's file did not credit: the entry was recorded after it.
  struct OutroCredito {
    std::string dtIni, dtFim;
    int parcela;
    std::int64_t valor, tributadas, total, apropriado;
    std::string indice;
  };
  struct Cartao {
    std::int64_t participante;
    std::int64_t credito, debito;
  };
  struct AjusteItem {
    std::string codigo, item;
    std::int64_t bc, icms, outros;
    std::string aliquota;
  };

  void LeEmpresa();
  void Fluxo();
  void ReuneCadastros();
  void Verifica();
  void Bloco0(const std::string& versao);
  void BlocoB();
  void BlocoC();
  void FechaAjustes();
  void AbreC() {
    if (!abertoC_) w_.Bloco('C', true);
    abertoC_ = true;
  }
  void CuponsSat();
  // A register of block C made from the stream, kept until the block is written.
  void Guarda(const Linha& campos);
  void GuardaRecusa(std::exception_ptr erro) { blocoC_.push_back({Pendente::Tipo::Recusa, 0, 0, 0, std::move(erro)}); }
  void BlocoD();
  void ApropriaCiap();
  void BlocoE();
  void ApuracoesPorUf();
  void Obrigacao(const char* reg, const char* codOr, std::int64_t valor, std::string codRec);
  void BlocoG();
  void BlocoH();
  void BlocoK();
  void Bloco1();
  std::int64_t Apropria(std::int64_t centavos) const {
    return PorIndice(centavos, indice_);
  }

  const TaxFileRequest& r_;
  Snapshot& s_;
  std::string& out_;
  efd::TEscritorEfd w_;
  std::map<std::string, std::string> chaves_;  // the keys the file must carry, with their documents
  std::string e_, ini_, fim_, periodo_, periodoSemAmbiente_, dtIni_, dtFim_;
  Estabelecimento est_;
  Opcoes op_;
  Linha contador_;
  const std::string modelosC_ = "('01', '1B', '04', '55', '65')";
  const std::string modelosTomados_ = "('57', '67')";  // the received service notes D100 takes: CT-e, CT-e OS
  std::set<std::int64_t> participantes_, produtos_;
  std::set<std::string> unidades_;
  std::set<std::pair<std::string, std::string>> cfopsDosItens_;
  std::vector<ItemInventario> inventario_, estoqueK_;
  std::vector<Bem> bens_;
  std::vector<ItemBem> itensBens_;
  std::map<std::string, std::vector<OutroCredito>> outrosCreditos_;  // per asset
  std::vector<Cartao> cartoes_;
  std::vector<Linha> linhas0200_, linhas0150_, linhas0500_;
  std::map<std::int64_t, std::string> ufParticipante_;
  std::map<std::string, std::string> naturezas_;
  std::map<std::int64_t, std::vector<AjusteItem>> ajustesNota_;
  std::map<std::string, std::string> observacoes_, descricaoAjuste_, descricaoUnidade_;
  std::set<std::string> centros_;
  ContasDosCfops contaDoItem_;
  Apuracao ap_;
  std::map<std::string, ApuracaoUf> porUf_;
  const std::vector<AjusteItem>* ajustesAtuais_ = nullptr;
  bool abertoC_ = false;
  // The CIAP's parcels and their appropriation by the share of taxed outputs (G110, E111).
  std::int64_t somaParcelas_ = 0, saldoInicial_ = 0, somaOutros_ = 0;
  std::map<std::string, std::pair<std::string, std::int64_t>> apropriadoPorAjuste_;  // code -> (description, ICMS)
  std::vector<std::pair<const Bem*, std::int64_t>> parcelas_;
  std::string indice_ = "0.00000000";
  std::int64_t saldoTransportar_ = 0;
  // Block C as the stream made it, in the file's order, written after block 0 (which names what the
  // stream found): each register's fields one after another in `dadosC_` (their length, then their
  // bytes); a note's adjustments (C195, C197), which are read after the stream; and a refusal, raised
  // where the block reaches it, as it was raised when the block was written as its statement was read.
  struct Pendente {
    enum class Tipo { Registro, Ajustes, Recusa } tipo;
    std::size_t inicio;
    std::uint32_t campos;
    std::int64_t documento;
    std::exception_ptr erro;
  };
  std::string dadosC_;
  std::vector<Pendente> blocoC_;
  // A document of block D as the stream gave it, in the block's order; the columns of its own tables
  // are read for these documents alone.
  struct DocumentoD {
    std::string tipo, modelo, participante, serie, numero, chave, emissao, entrada, situacao, valorTotal, desconto,
        bc, icms, cfop;
    std::int64_t documento;
  };
  std::vector<DocumentoD> conhecimentos_, tomados_;
  // What an output gives its participant's state (the ST retained, C101's shares), given once the
  // states of the file's participants are read.
  struct ParaOEstado {
    std::string participante;
    std::int64_t st, fcp, difal, remetente;
  };
  std::vector<ParaOEstado> paraOEstado_;
  std::set<std::string> cfopsNaturezas_, cfopsConhecimentos_;
  std::set<std::int64_t> entradasComItens_;
  std::map<std::string, SomaExata> saidasPorProduto_;                           // 1400: by the item's code
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> numerosNfe_;  // 1700: by series
  std::optional<verificacao::ConferenciaDeChaves> conferencia_;
  std::optional<verificacao::DocumentosDoArquivo> escritos_;
  bool chaveFalhou_ = false;
};

void EscritaSpedFiscal::LeEmpresa() {
  bool achou = false;
  s_.query("SELECT cnpj, ie, im, nome, fantasia, coalesce(cod_mun::text, ''), uf, logradouro, numero, complemento, "
           "bairro, cep, fone, email FROM escrituracao.estabelecimento(" + e_ + ")",
           [&](const RowView& v) {
             achou = true;
             est_ = {std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                     std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)), std::string(v.text(7)),
                     std::string(v.text(8)), std::string(v.text(9)), std::string(v.text(10)), std::string(v.text(11)),
                     std::string(v.text(12)), std::string(v.text(13))};
           });
  if (!achou) throw GenerationRefused("A empresa da requisição não foi encontrada.");
  if (est_.cnpj.empty())
    throw GenerationRefused("O SPED Fiscal precisa do CNPJ da empresa: o cadastro da empresa não o tem.");
  if (est_.codMun.empty())
    throw GenerationRefused("O SPED Fiscal precisa do município da empresa: o cadastro da empresa não o tem.");
  // A code the IBGE table does not hold gives no state: the check names it.
  if (est_.uf.empty()) verificacao::Estabelecimento(s_, est_.cnpj, est_.ie, est_.uf, est_.codMun, "0000");
  s_.query("SELECT coalesce(emc_tx_spedfiscal, '') FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_ +
               " ORDER BY emc_cd_emc LIMIT 1",
           [&](const RowView& v) { op_ = LeOpcoes(v.text(0)); });
  s_.query("SELECT nome, cpf, crc, cnpj, cep, logradouro, numero, complemento, bairro, fone, fax, email, "
           "coalesce(cod_mun::text, '') FROM escrituracao.contador(" + e_ + ")",
           [&](const RowView& v) {
             contador_ = {"0100"};
             for (int i = 0; i < 13; ++i) contador_.push_back(Texto(v.text(i)));
           });
  if (contador_.empty())
    throw GenerationRefused("O SPED Fiscal precisa do contador da empresa (registro 0100): cadastre-o na empresa.");
}

namespace {

// The columns of the month's stream (see the statement in Fluxo).
enum Coluna : int {
  kTipo, kDocumento, kModelo, kPropria, kSaida, kParticipante, kSerie, kNumero, kChave, kEmissao, kEntrada,
  kSituacao, kCfopDocumento, kValorTotal, kFrete, kSeguro, kDesconto, kOutras, kPis, kCofins, kModalidade,
  kBcDocumento, kIcmsDocumento, kFcp, kDifal, kRemetente, kGrupo, kPosicao,  // the document
  kCnpj, kCpf, kUfDoParticipante,  // a received document's issuer, for its key
  kComItem, kCst, kCfop, kAliquota, kItem, kProduto, kCodigo, kUnidade, kQuantidade, kValor, kDescontoItem,
  kBcIcms, kIcms, kBcSt, kSt, kIpi, kAliquotaIpi, kCstPis, kBcPis, kAliquotaPis, kValorPis, kCstCofins,
  kBcCofins, kAliquotaCofins, kValorCofins,  // the item
  kOperacao, kReducao, kLiquido,  // what it adds to its analytic line's VL_OPR and VL_RED_BC, and to 1400
};

// Where the file writes each document's key: C100's CHV_NFE, C800's CHV_CFE (none in the state's
// summary C860), D100's CHV_CTE.
verificacao::OndeVaiAChave CampoDaChave(bool cfeResumido) {
  return [cfeResumido](std::string_view tipo, std::string_view) -> verificacao::CampoDaChave {
    if (tipo == "CFE") return cfeResumido ? verificacao::CampoDaChave{"C860", ""} : verificacao::CampoDaChave{"C800", "CHV_CFE"};
    if (tipo == "CTE" || tipo == "CTEOS" || tipo == "NFSE_ENTRADA") return {"D100", "CHV_CTE"};
    return {"C100", "CHV_NFE"};
  };
}
const std::string kTiposComChave = "('NFE', 'ENTRADA', 'NFCE', 'CFE', 'CTE', 'CTEOS', 'NFSE_ENTRADA')";

// Texts in the database's order of text (its collation, as an ORDER BY of the statements gave them).
std::vector<std::string> NaOrdemDoBanco(Snapshot& s, const std::vector<std::string>& textos) {
  std::vector<std::string> ordem;
  if (textos.empty()) return ordem;
  std::string lista;
  for (const std::string& t : textos) lista += (lista.empty() ? "" : ", ") + sqlLiteral(t);
  s.query("SELECT t FROM unnest(ARRAY[" + lista + "]::text[]) t ORDER BY t",
          [&](const RowView& v) { ordem.emplace_back(v.text(0)); });
  return ordem;
}

// A document's analytic line (C190) as its items pass: its CST, CFOP and rate, and its sums.
struct LinhaAnalitica {
  std::string cst, cfop, aliquota;
  SomaExata opr, bc, icms, bcSt, st, reducao, ipi;
};

}  // namespace

void EscritaSpedFiscal::Guarda(const Linha& campos) {
  blocoC_.push_back({Pendente::Tipo::Registro, dadosC_.size(), static_cast<std::uint32_t>(campos.size()), 0, nullptr});
  for (const std::string& c : campos) {
    const auto n = static_cast<std::uint32_t>(c.size());
    dadosC_.append(reinterpret_cast<const char*>(&n), sizeof n);
    dadosC_ += c;
  }
}

// The month's documents with their items, read once in the file's order (see the top of the file).
void EscritaSpedFiscal::Fluxo() {
  const bool cfeResumido = CfeResumido(est_.uf);
  conferencia_.emplace(CampoDaChave(cfeResumido), est_.cnpj, est_.codMun);
  escritos_.emplace(qv::text::leiaute::EfdIcmsIpi(), OndeVai(cfeResumido));
  std::string consultaItens, consultaParticipantes;
  // The notes' items are read by the period's notes as their own tables count them, not through `d`, which
  // the planner cannot count, and once (MATERIALIZED), whatever it counts; the stream takes those of the
  // documents in force.
  s_.query("SELECT escrituracao.itens_consulta(escrituracao.notas_do_periodo_consulta(" + periodoSemAmbiente_ +
               "), true), escrituracao.participantes_consulta('(SELECT d.participante FROM d WHERE NOT d.propria)')",
           [&](const RowView& v) { consultaItens.assign(v.text(0)), consultaParticipantes.assign(v.text(1)); });
  // Block C's notes (group 0) by their date (own ones by issue, received ones by entry), model, series
  // and number; then the CT-e and CT-e OS the company issued (1) by issue and those it took (2) by entry,
  // as block D writes them; the rest (3), for the checks alone. The documents are numbered in that
  // order (`posicao`), and the month's rows sorted by that number, then by the analytic lines their items
  // make (CST, CFOP, rate). The notes' DIFAL shares (C101) are read with the documents.
  const std::string fluxo =
      "WITH d AS MATERIALIZED (SELECT y.*, row_number() OVER (ORDER BY y.grupo, CASE y.grupo WHEN 0 THEN CASE WHEN "
      "y.propria THEN y.data_emissao ELSE y.data_es END WHEN 1 THEN y.data_emissao WHEN 2 THEN y.data_es END, "
      "y.modelo, y.serie, y.numero, CASE WHEN y.grupo = 0 THEN y.tipo END, y.documento) AS posicao FROM (SELECT x.*, "
      "CASE WHEN x.tipo IN ('NFE', 'ENTRADA', 'NFCE') AND x.modelo IN " + modelosC_ + " THEN 0 WHEN x.tipo IN "
      "('CTE', 'CTEOS') THEN 1 WHEN x.tipo = 'NFSE_ENTRADA' AND x.modelo IN " + modelosTomados_ + " THEN 2 ELSE 3 END "
      "AS grupo, coalesce(nf.nfe_vl_totalfcpufdest, 0) AS fcp, coalesce(nf.nfe_vl_totalicmsufdest, 0) AS difal, "
      "coalesce(nf.nfe_vl_totalicmsufremet, 0) AS remetente FROM escrituracao.documentos(" + periodo_ + ") x "
      "LEFT JOIN public.nfe nf ON x.tipo = 'NFE' AND nf.nfe_cd_nfe = x.documento) y), "
      "p(participante, nome, cnpj, cpf, ie, suframa, uf, cod_mun, logradouro, numero, complemento, bairro, "
      "cod_pais) AS (" + consultaParticipantes + "), i(tipo, documento, item, produto, codigo_produto, cfop, cst, "
      "unidade, quantidade, valor, desconto, frete, seguro, outras, bc_icms, aliquota_icms, icms, reducao_bc, isento, "
      "outros, bc_st, st, ipi, aliquota_ipi, cst_pis, bc_pis, aliquota_pis, pis, cst_cofins, bc_cofins, "
      "aliquota_cofins, cofins) AS MATERIALIZED (" + consultaItens + ") "
      "SELECT d.tipo, d.documento, d.modelo, d.propria, d.saida, coalesce(d.participante::text, ''), d.serie, d.numero, "
      "d.chave, d.data_emissao, d.data_es, d.situacao, d.cfop, d.valor_total, d.frete, d.seguro, d.desconto, d.outras, "
      "d.pis, d.cofins, d.modalidade_frete, d.bc_icms, d.icms, d.fcp, d.difal, d.remetente, d.grupo, d.posicao, "
      "coalesce(p.cnpj, ''), coalesce(p.cpf, ''), left(coalesce(p.cod_mun::text, ''), 2), i.tipo IS NOT NULL, i.cst, "
      "i.cfop, i.aliquota_icms, i.item, i.produto, i.codigo_produto, i.unidade, i.quantidade, i.valor, i.desconto, "
      "i.bc_icms, i.icms, i.bc_st, i.st, i.ipi, i.aliquota_ipi, i.cst_pis, i.bc_pis, i.aliquota_pis, i.pis, "
      "i.cst_cofins, i.bc_cofins, i.aliquota_cofins, i.cofins, "
      "i.valor - i.desconto + i.frete + i.seguro + i.outras + i.ipi + i.st, "
      "CASE WHEN i.reducao_bc > 0 THEN i.valor - i.desconto - i.bc_icms END, i.valor - i.desconto "
      "FROM d LEFT JOIN i ON d.situacao = 'A' AND i.tipo = d.tipo AND i.documento = d.documento "
      "LEFT JOIN p ON NOT d.propria AND p.participante = d.participante "
      "ORDER BY d.posicao, i.cst, i.cfop, i.aliquota_icms, i.item";

  const auto em = [](std::string_view t, std::initializer_list<std::string_view> lista) {
    return std::find(lista.begin(), lista.end(), t) != lista.end();
  };
  const auto deC = [&](std::string_view modelo) { return em(modelo, {"01", "1B", "04", "55", "65"}); };

  // The block C note the rows are in: its header's columns, the sums C100 takes of its items, its
  // analytic lines and (an inbound note's) its items, written when it ends.
  std::int64_t posicao = -1;
  int grupo = 3;
  bool emVigor = false, escolhido = false, comItens = false, saida = false, r1400 = false;
  std::string tipo;
  std::int64_t documento = 0;
  Linha cabecalho;  // the document's columns kTipo..kRemetente
  SomaExata merc, bcIcms, icms, bcSt, st, ipi;
  std::vector<LinhaAnalitica> analiticas;
  std::vector<std::pair<std::int64_t, Linha>> itens;
  std::exception_ptr erroDoItem;  // a field of an item that no register takes, raised where its C170 goes
  const auto fechaNota = [&] {
    if (grupo != 0) return;
    grupo = 3;
    try {
      const Linha& c = cabecalho;
      const bool propria = c[kPropria] == "t", nfce = c[kModelo] == "65";
      const std::string codSit = CodSit(c[kSituacao]);
      const std::string indOper = saida ? "1" : "0", indEmit = propria ? "0" : "1";
      if (codSit != "00") {
        // A document not in force carries only what identifies it; a voided number, no key.
        Guarda({"C100", indOper, indEmit, "", c[kModelo], codSit, c[kSerie], c[kNumero],
                codSit == "05" ? "" : c[kChave], "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                "", "", ""});
        return;
      }
      const std::string vazio;
      Guarda({"C100", indOper, indEmit, nfce ? vazio : c[kParticipante], c[kModelo], codSit, c[kSerie], c[kNumero],
              c[kChave], efd::DataIso(c[kEmissao]), nfce ? vazio : efd::DataIso(c[kEntrada]), Num(c[kValorTotal]), "2",
              Num(c[kDesconto]), "0", Num(merc.Texto()), nfce ? "9" : c[kModalidade], Num(c[kFrete]), Num(c[kSeguro]),
              Num(c[kOutras]), Num(bcIcms.Texto()), Num(icms.Texto()), nfce ? vazio : Num(bcSt.Texto()),
              nfce ? vazio : Num(st.Texto()), nfce ? vazio : Num(ipi.Texto()), nfce ? vazio : Num(c[kPis]),
              nfce ? vazio : Num(c[kCofins]), nfce ? vazio : "0", nfce ? vazio : "0"});
      // The share of the interstate sale to a final consumer that belongs to each state (EC 87/15).
      const std::int64_t fcp = Centavos(c[kFcp]), difal = Centavos(c[kDifal]), remetente = Centavos(c[kRemetente]);
      if (saida && tipo == "NFE" && fcp + difal + remetente > 0) {
        Guarda({"C101", Valor(fcp), Valor(difal), Valor(remetente)});
        paraOEstado_.push_back({c[kParticipante], 0, fcp, difal, remetente});
      }
      if (erroDoItem) std::rethrow_exception(erroDoItem);
      // An inbound note's items by their number (C170), before its analytic lines.
      const auto porNumero = [](const auto& a, const auto& b) { return a.first < b.first; };
      std::stable_sort(itens.begin(), itens.end(), porNumero);
      for (const auto& [numero, campos] : itens) Guarda(campos);
      // Its analytic lines sum to what the document charges (C190's VL_OPR against VL_DOC).
      verificacao::Totais totais;
      if (comItens)
        totais.Abre(tipo, c[kModelo], c[kSerie], c[kNumero], c[kEmissao], "C100, campo VL_DOC", Centavos(c[kValorTotal]));
      for (const LinhaAnalitica& a : analiticas) {
        // An entry whose ICMS the CIAP (or an adjustment) credits carries none of it here.
        const bool semCredito = Entrada(a.cfop) && CreditoForaDoTotal(a.cfop);
        const std::string textoOpr = a.opr.Texto(), textoIcms = a.icms.Texto();
        Guarda({"C190", a.cst, a.cfop, Num(a.aliquota), Num(textoOpr), semCredito ? "0" : Num(a.bc.Texto()),
                semCredito ? "0" : Num(textoIcms), Num(a.bcSt.Texto()), Num(a.st.Texto()), Num(a.reducao.Texto()),
                Num(a.ipi.Texto()), ""});
        const std::int64_t valorIcms = Centavos(textoIcms), opr = Centavos(textoOpr), valorIpi = Centavos(a.ipi.Texto());
        totais.Soma(opr);
        if (Saida(a.cfop)) {
          ap_.debitos += valorIcms;
          ap_.saidas += opr;
          if (TributadaOuExportacao(a.cst, a.cfop)) ap_.saidasTributadas += opr;
          ap_.ipiDebitos += valorIpi;
          // The ST the company retained as substitute, owed to the state the goods go to.
          if (const std::int64_t valorSt = Centavos(a.st.Texto()); valorSt > 0)
            paraOEstado_.push_back({c[kParticipante], valorSt, 0, 0, 0});
        } else if (Entrada(a.cfop) && !CreditoForaDoTotal(a.cfop)) {
          ap_.creditos += valorIcms;
          ap_.ipiCreditos += valorIpi;
        }
        auto& porCfop = ap_.ipiPorCfop[{a.cfop, Saida(a.cfop) ? "99" : "49"}];
        porCfop.first += opr;
        porCfop.second += valorIpi;
      }
      // An inbound note's adjustments close its children.
      if (tipo == "ENTRADA") blocoC_.push_back({Pendente::Tipo::Ajustes, 0, 0, documento, nullptr});
      try {
        totais.Fecha();
      } catch (const GenerationRefused&) {
        GuardaRecusa(std::current_exception());
      }
    } catch (...) {
      GuardaRecusa(std::current_exception());
    }
  };

  s_.query(fluxo, [&](const RowView& v) {
    if (v.integer(kPosicao) != posicao) {
      fechaNota();
      posicao = v.integer(kPosicao);
      tipo.assign(v.text(kTipo));
      documento = v.isNull(kDocumento) ? 0 : v.integer(kDocumento);
      const std::string_view modelo = v.text(kModelo), situacao = v.text(kSituacao);
      const bool propria = v.text(kPropria) == "t";
      saida = v.text(kSaida) == "t";
      emVigor = situacao == "A";
      comItens = false;
      const int g = static_cast<int>(v.integer(kGrupo));
      verificacao::DocumentoDoPeriodo d;
      d.tipo = tipo, d.modelo.assign(modelo), d.propria = propria, d.participante.assign(v.text(kParticipante));
      d.serie.assign(v.text(kSerie)), d.numero.assign(v.text(kNumero)), d.data.assign(v.text(kEmissao));
      d.situacao.assign(situacao);
      escritos_->Espera(d);
      if (!chaveFalhou_ && verificacao::ConferenciaDeChaves::ComChave(modelo, situacao)) {
        try {
          conferencia_->Confere(tipo, modelo, d.serie, d.numero, v.text(kChave), d.data, propria, v.text(kCnpj),
                                v.text(kCpf), v.text(kUfDoParticipante));
        } catch (const GenerationRefused&) {
          chaveFalhou_ = true;
        }
      }
      const bool conhecimento = tipo == "CTE" || tipo == "CTEOS" || (tipo == "NFSE_ENTRADA" && em(modelo, {"57", "67"}));
      // The people the file names (0150): of the notes of block C but the NFC-e, and of block D.
      if (emVigor && !v.text(kParticipante).empty() &&
          (((tipo == "NFE" || tipo == "ENTRADA") && deC(modelo) && modelo != "65") || conhecimento))
        participantes_.insert(v.integer(kParticipante));
      // The CT-e's lines are booked to their CFOP's account (0500).
      if (conhecimento && emVigor && !v.text(kCfopDocumento).empty()) cfopsConhecimentos_.emplace(v.text(kCfopDocumento));
      // 1700: the NF-e's numbers by series.
      if (tipo == "NFE" && modelo == "55") {
        const std::int64_t numero = v.integer(kNumero);
        const auto [n, novo] = numerosNfe_.try_emplace(std::string(v.text(kSerie)), numero, numero);
        if (!novo) n->second = {std::min(n->second.first, numero), std::max(n->second.second, numero)};
      }
      // The items whose products and units block 0 names: of the inbound notes in force, and of the
      // outputs 1400 sums.
      r1400 = op_.r1400 && emVigor && saida && (tipo == "NFE" || tipo == "NFCE");
      escolhido = (emVigor && tipo == "ENTRADA" && deC(modelo)) || r1400;
      if (g == 1 || g == 2)
        (g == 1 ? conhecimentos_ : tomados_)
            .push_back({tipo, std::string(modelo), std::string(v.text(kParticipante)), d.serie, d.numero,
                        std::string(v.text(kChave)), d.data, std::string(v.text(kEntrada)), d.situacao,
                        std::string(v.text(kValorTotal)), std::string(v.text(kDesconto)),
                        std::string(v.text(kBcDocumento)), std::string(v.text(kIcmsDocumento)),
                        std::string(v.text(kCfopDocumento)), documento});
      if (g == 0) {
        grupo = 0;
        cabecalho.resize(kRemetente + 1);
        for (int k = kTipo; k <= kRemetente; ++k) cabecalho[k].assign(v.text(k));
        for (SomaExata* soma : {&merc, &bcIcms, &icms, &bcSt, &st, &ipi}) soma->Zera();
        analiticas.clear();
        itens.clear();
        erroDoItem = nullptr;
      }
    }
    if (v.text(kComItem) != "t") return;
    const std::string_view cfop = v.text(kCfop);
    if (escolhido) {
      if (!cfop.empty()) cfopsDosItens_.emplace(tipo, cfop);
      if (!v.isNull(kProduto)) {
        produtos_.insert(v.integer(kProduto));
        if (!v.text(kUnidade).empty()) unidades_.emplace(v.text(kUnidade));
      }
    }
    if (r1400 && !v.isNull(kProduto)) saidasPorProduto_[std::string(v.text(kCodigo))].Mais(v.text(kLiquido));
    if (grupo != 0) return;
    if (!comItens && tipo == "ENTRADA") {
      // An inbound note with items names its nature (0400) by its header's CFOP; its items' adjustments
      // are read after the stream.
      if (!cabecalho[kCfopDocumento].empty()) cfopsNaturezas_.insert(cabecalho[kCfopDocumento]);
      entradasComItens_.insert(documento);
    }
    comItens = true;
    merc.Mais(v.text(kValor));
    if (!CreditoForaDoTotal(cfop)) bcIcms.Mais(v.text(kBcIcms)), icms.Mais(v.text(kIcms));
    bcSt.Mais(v.text(kBcSt)), st.Mais(v.text(kSt)), ipi.Mais(v.text(kIpi));
    // C190: one line per CST, CFOP and rate, the rows' order.
    if (analiticas.empty() || analiticas.back().cst != v.text(kCst) || analiticas.back().cfop != cfop ||
        !MesmaAliquota(analiticas.back().aliquota, v.text(kAliquota))) {
      analiticas.emplace_back();
      LinhaAnalitica& a = analiticas.back();
      a.cst.assign(v.text(kCst)), a.cfop.assign(cfop), a.aliquota.assign(v.text(kAliquota));
    }
    LinhaAnalitica& a = analiticas.back();
    a.opr.Mais(v.text(kOperacao)), a.bc.Mais(v.text(kBcIcms)), a.icms.Mais(v.text(kIcms));
    a.bcSt.Mais(v.text(kBcSt)), a.st.Mais(v.text(kSt)), a.reducao.Mais(v.text(kReducao)), a.ipi.Mais(v.text(kIpi));
    if (tipo != "ENTRADA") return;
    // C170: an inbound note's items, each booked to its CFOP's account; its nature (field 12) is the
    // header's CFOP where block 0 names it, known when the stream ends.
    const bool semCredito = Entrada(cfop) && CreditoForaDoTotal(cfop);
    if (erroDoItem) return;
    try {
    itens.emplace_back(
        v.integer(kItem),
        Linha{"C170", std::string(v.text(kItem)), std::string(v.text(kCodigo)), "", Num(v.text(kQuantidade), 5),
              Texto(v.text(kUnidade)), Num(v.text(kValor)), Num(v.text(kDescontoItem)), "0", std::string(v.text(kCst)),
              std::string(cfop), cabecalho[kCfopDocumento], semCredito ? "0" : Num(v.text(kBcIcms)),
              Num(v.text(kAliquota)), semCredito ? "0" : Num(v.text(kIcms)), Num(v.text(kBcSt)), "0", Num(v.text(kSt)),
              "", "", "", "0", Num(v.text(kAliquotaIpi)), Num(v.text(kIpi)), std::string(v.text(kCstPis)),
              Num(v.text(kBcPis)), Num(v.text(kAliquotaPis), 4), "", "", Num(v.text(kValorPis)),
              std::string(v.text(kCstCofins)), Num(v.text(kBcCofins)), Num(v.text(kAliquotaCofins), 4), "", "",
              Num(v.text(kValorCofins)), contaDoItem_(cfop), "0"});
    } catch (...) {
      erroDoItem = std::current_exception();
    }
  });
  fechaNota();
}

void EscritaSpedFiscal::ReuneCadastros() {
  // Only the inbound notes are written item by item, each item booked to its CFOP's account.
  contaDoItem_ = ContasPorCfop(s_, e_);
  Fluxo();
  const auto leInventario = [&](const std::string& sql, std::vector<ItemInventario>& destino) {
    s_.query(sql, [&](const RowView& v) {
      destino.push_back({v.integer(0), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                         std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6))});
      produtos_.insert(v.integer(0));
      if (!v.text(2).empty()) unidades_.insert(std::string(v.text(2)));
    });
  };
  const std::string colunasInventario = "SELECT produto, codigo_produto, unidade, quantidade, custo, valor, data FROM ";
  if (r_.fechamento > 0) {
    leInventario(colunasInventario + "escrituracao.inventario(" + e_ + ", " + std::to_string(r_.fechamento) +
                     ") ORDER BY codigo_produto, produto",
                 inventario_);
    if (inventario_.empty())
      throw GenerationRefused("O bloco H precisa do fechamento de inventário " + std::to_string(r_.fechamento) +
                              ", que não foi encontrado ou não tem produtos com quantidade.");
  }
  if (op_.rK)
    leInventario(colunasInventario + "escrituracao.inventario(" + e_ + ", (SELECT max(esi_cd_estoque_inventario) FROM "
                     "public.estoque_inventario WHERE esi_cd_empresa = " + e_ + " AND esi_dt_data::date = " + fim_ +
                     ")) ORDER BY codigo_produto, produto",
                 estoqueK_);

  s_.query("SELECT ciap, codigo, data_mov, codigo_produto, descricao, funcao, cod_ccus, nome_ccus, conta, codigo_ajuste, "
           "desc_ajuste, movimento, icms, icms_st, icms_frete, parcela FROM escrituracao.ciap(" + periodoSemAmbiente_ +
               ") ORDER BY codigo, ciap",
           [&](const RowView& v) {
             bens_.push_back({std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)),
                              std::string(v.text(3)), std::string(v.text(4)), std::string(v.text(5)),
                              std::string(v.text(6)), std::string(v.text(7)), std::string(v.text(8)),
                              std::string(v.text(9)), std::string(v.text(10)), std::string(v.text(11)),
                              Centavos(v.text(12)), Centavos(v.text(13)), Centavos(v.text(14)),
                              static_cast<int>(v.integer(15))});
           });
  if (!bens_.empty())
    s_.query("SELECT ciap, coalesce(participante, 0), modelo, serie, numero, chave, data_doc, item, produto, "
             "codigo_produto, quantidade, unidade, icms, icms_st, icms_frete FROM escrituracao.ciap_itens(" +
                 periodoSemAmbiente_ + ") ORDER BY ciap, participante, modelo, serie, numero, item",
             [&](const RowView& v) {
               itensBens_.push_back({std::string(v.text(0)), std::string(v.text(2)), std::string(v.text(3)),
                                     std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)),
                                     std::string(v.text(7)), std::string(v.text(9)), std::string(v.text(10)),
                                     std::string(v.text(11)), v.integer(1), Centavos(v.text(12)),
                                     Centavos(v.text(13)), Centavos(v.text(14))});
               if (v.integer(1) > 0) participantes_.insert(v.integer(1));
               if (!v.isNull(8)) produtos_.insert(v.integer(8));
               if (!v.text(11).empty()) unidades_.insert(std::string(v.text(11)));
             });
  // The earlier months of an asset already in its parcels whose file went out before the entry was
  // recorded: their parcels are other credits now (G126), each at its month's share of taxed outputs.
  std::set<std::int64_t> emCurso;
  for (const Bem& b : bens_)
    if (b.parcela > 1) emCurso.insert(qv::text::InteiroCampo<std::int64_t>(b.ciap, "CIAP"));
  if (!emCurso.empty()) {
    std::vector<std::pair<std::string, std::string>> meses;  // (asset, month's first day)
    s_.query("SELECT c.cia_cd_ciap, s.spd_dt_sped FROM public.ciap c JOIN public.spedfiscal s ON s.spd_cd_empresa = "
             "c.cia_cd_empresa AND s.spd_dt_sped < " + ini_ + " AND s.spd_dt_sped >= date_trunc('month', CASE WHEN "
             "c.cia_cd_tipo_ativoimobilizado = 2 THEN coalesce(c.cia_dt_conclusao, c.cia_dt_movimento) ELSE "
             "c.cia_dt_movimento END) AND s.spd_dt_geracao < c.cia_dt_inclusao WHERE c.cia_cd_ciap = ANY(" +
                 Lista(emCurso) + ") ORDER BY 1, 2",
             [&](const RowView& v) { meses.emplace_back(std::string(v.text(0)), std::string(v.text(1))); });
    for (const auto& [ciap, mes] : meses) {
      const Bem* bem = nullptr;
      for (const Bem& b : bens_)
        if (b.ciap == ciap) bem = &b;
      const qv::data::Date inicio(qv::text::InteiroCampo<int>(mes.substr(0, 4), "ano"),
                                  qv::text::InteiroCampo<int>(mes.substr(5, 2), "mês"), 1);
      const qv::data::Date fim = inicio.AddMeses(1).AddDias(-1);
      const int atras = (r_.ano - inicio.Ano()) * 12 + r_.mes - inicio.Mes();
      const auto [total, tributadas] =
          SaidasDoMes(s_, e_ + ", '" + inicio.ToIso() + "'::date, '" + fim.ToIso() + "'::date, " +
                              std::to_string(r_.ambiente));
      const std::int64_t parcela = (bem->icms + bem->icmsSt + bem->icmsFrete + 24) / 48;
      char indice[32];
      std::snprintf(indice, sizeof indice, "%.8Lf",
                    total > 0 ? static_cast<long double>(tributadas) / static_cast<long double>(total) : 0.0L);
      const std::int64_t apropriado =
          PorIndice(parcela, indice);
      outrosCreditos_[ciap].push_back({efd::DataIso(inicio.ToIso()), efd::DataIso(fim.ToIso()), bem->parcela - atras,
                                       parcela, tributadas, total, apropriado, indice});
    }
  }
  if (op_.r1600)
    s_.query("SELECT participante, credito, debito FROM escrituracao.cartoes(" + periodoSemAmbiente_ +
                 ") ORDER BY participante",
             [&](const RowView& v) {
               cartoes_.push_back({v.integer(0), Centavos(v.text(1)), Centavos(v.text(2))});
               participantes_.insert(v.integer(0));
             });

  linhas0200_ = Linhas0200(s_, produtos_, unidades_, true);
  linhas0150_ = Linhas0150(s_, participantes_, false);
  if (!participantes_.empty())
    s_.query("SELECT codigopessoa, coalesce(uf, '') FROM public.pessoaenderecoprincipal WHERE codigopessoa = ANY(" +
                 Lista(participantes_) + ")",
             [&](const RowView& v) { ufParticipante_[v.integer(0)] = std::string(v.text(1)); });
  // What the outputs give their participants' states (E200, E300): the company's own without one.
  for (const ParaOEstado& o : paraOEstado_) {
    const auto p = o.participante.empty()
                       ? ufParticipante_.end()
                       : ufParticipante_.find(qv::text::InteiroCampo<std::int64_t>(o.participante, "participante"));
    auto& uf = porUf_[p == ufParticipante_.end() ? est_.uf : p->second];
    if (o.st > 0) {
      uf.st = true;
      uf.retencaoSt += o.st;
      continue;
    }
    uf.comDifal = true;
    uf.difal += o.difal;
    uf.fcp += o.fcp;
    if (o.remetente > 0) {
      auto& origem = porUf_[est_.uf];
      origem.comDifal = true;
      origem.difal += o.remetente;
    }
  }

  // The natures of operation the inbound notes give: a note typed here names its nature by the CFOP of its
  // header, whose description is the nature's text; its items point at it by that code.
  if (!cfopsNaturezas_.empty()) {
    std::string lista;
    for (const std::string& c : cfopsNaturezas_) lista += (lista.empty() ? "" : ", ") + sqlLiteral(c);
    s_.query("SELECT replace(c.cfo_ds_cfop, '.', ''), min(c.cfo_ds_descricao) FROM auxiliares.cfop c "
             "WHERE replace(c.cfo_ds_cfop, '.', '') IN (" + lista + ") AND coalesce(c.cfo_ds_descricao, '') <> '' "
             "GROUP BY 1",
             [&](const RowView& v) { naturezas_[std::string(v.text(0))] = Texto(v.text(1)); });
  }

  // The adjustments the inbound items carry, each under its note, and the observation (0460) each code
  // is told by: one per code used, numbered in the code's order.
  if (!entradasComItens_.empty())
    s_.query("SELECT n.nei_cd_nota_entrada, trim(a.aad_ds_codigo), coalesce(a.aad_ds_descricao, ''), "
             "coalesce(pr.pro_cd_codigo_externo::text, n.nei_cd_produto::text, ''), "
             "coalesce(n.nei_vl_bcicms_ajuste, 0), coalesce(n.nei_pc_icms_ajuste, 0), coalesce(n.nei_vl_icms_ajuste, 0), "
             "coalesce(n.nei_vl_outros_ajuste, 0) FROM public.notaentrada_item n "
             "JOIN auxiliares.ajuste_apuracao_diferencial a ON a.aad_cd_aad = n.nei_cd_ajusteapuracao "
             "LEFT JOIN public.produto pr ON pr.pro_cd_produto = n.nei_cd_produto "
             "WHERE n.nei_cd_nota_entrada = ANY(" + Lista(entradasComItens_) + ") AND n.nei_cd_controleitem IS NOT NULL "
             "AND trim(coalesce(a.aad_ds_codigo, '')) <> '' ORDER BY n.nei_cd_nota_entrada, n.nei_cd_controleitem",
             [&](const RowView& v) {
               const std::string codigo(v.text(1));
               ajustesNota_[v.integer(0)].push_back({codigo, std::string(v.text(3)), Centavos(v.text(4)),
                                                     Centavos(v.text(6)), Centavos(v.text(7)), std::string(v.text(5))});
               descricaoAjuste_[codigo] = Texto(v.text(2));
             });
  {
    int n = 0;
    for (const auto& [codigo, descricao] : descricaoAjuste_) observacoes_[codigo] = std::to_string(++n);
  }

  if (!unidades_.empty()) {
    std::string lista;
    for (const auto& u : unidades_) lista += (lista.empty() ? "" : ", ") + sqlLiteral(u);
    s_.query("SELECT uni_ds_unidade, max(coalesce(uni_ds_descricao, '')) FROM auxiliares.unidade_medida WHERE "
             "uni_ds_unidade IN (" + lista + ") GROUP BY uni_ds_unidade",
             [&](const RowView& v) { descricaoUnidade_[std::string(v.text(0))] = Texto(v.text(1)); });
  }

  // The accounts and cost centres the CIAP goods name.
  std::set<std::string> contas;
  for (const Bem& b : bens_) {
    if (!b.conta.empty()) contas.insert(b.conta);
    if (!b.codCcus.empty()) centros_.insert(b.codCcus);
  }
  for (const auto& [tipo, cfop] : cfopsDosItens_)
    if (tipo == "ENTRADA")
      if (std::string c = contaDoItem_(cfop); !c.empty()) contas.insert(c);
  // And each CT-e the company issued, to its CFOP's.
  for (const std::string& cfop : cfopsConhecimentos_)
    if (std::string c = contaDoItem_(cfop); !c.empty()) contas.insert(c);
  linhas0500_ = Linhas0500(s_, e_, contas, false);
}

void EscritaSpedFiscal::Verifica() {
  verificacao::Estabelecimento(s_, est_.cnpj, est_.ie, est_.uf, est_.codMun, "0000");
  verificacao::Contador(s_, contador_[2], contador_[4], contador_[13]);
  verificacao::Participantes(s_, participantes_, "0150");
  // The notes go to C100 (CHV_NFE, field 09), the CF-e SAT to C800 (CHV_CFE, field 11) or to the
  // state's summary C860, which names none, and every CT-e, issued or taken, to D100 (CHV_CTE, field 10);
  // the other received service notes (a model without a key) to no register of this file. The stream
  // conferred each key as it passed; where one failed, the keys are read again in their order to name
  // the first.
  if (chaveFalhou_)
    verificacao::ChavesEmOrdem(s_, periodo_, kTiposComChave, CampoDaChave(CfeResumido(est_.uf)), est_.cnpj, est_.codMun);
  chaves_ = conferencia_->Escritas();
}

void EscritaSpedFiscal::Bloco0(const std::string& versao) {
  w_.Registro({"0000", versao, r_.finalidade == 2 ? "1" : "0", dtIni_, dtFim_, Texto(est_.nome), est_.cnpj, "",
               est_.uf, est_.ie, est_.codMun, Texto(est_.im), "", op_.perfil, op_.indativ});
  w_.Bloco('0', true);
  w_.Registro({"0005", Texto(est_.fantasia), est_.cep, Texto(est_.logradouro), Texto(est_.numero),
               Texto(est_.complemento), Texto(est_.bairro), est_.fone, "", Texto(est_.email)});
  w_.Registro(contador_);
  for (const auto& l : linhas0150_) w_.Registro(l);
  for (const auto& u : unidades_) {
    const auto d = descricaoUnidade_.find(u);
    w_.Registro({"0190", u, d == descricaoUnidade_.end() || d->second.empty() ? u : d->second});
  }
  for (const auto& l : linhas0200_) w_.Registro(l);
  for (const Bem& b : bens_) {
    w_.Registro({"0300", b.codigo, "1", Texto(b.descricao), "", b.conta, "48"});
    w_.Registro({"0305", b.codCcus, Texto(b.funcao), "48"});
  }
  for (const auto& [codigo, descricao] : naturezas_) w_.Registro({"0400", codigo, descricao});
  for (const auto& [codigo, descricao] : descricaoAjuste_)
    w_.Registro({"0460", observacoes_[codigo], descricao.empty() ? codigo : descricao});
  for (const auto& l : linhas0500_) w_.Registro(l);
  for (const std::string& c : centros_) {
    std::string nome;
    for (const Bem& b : bens_)
      if (b.codCcus == c) nome = b.nomeCcus;
    w_.Registro({"0600", dtIni_, c, Texto(nome)});
  }
  w_.FechaBloco();
}

// The Federal District's ISS, only when asked and only there.
void EscritaSpedFiscal::BlocoB() {
  if (!op_.rB || est_.uf != "DF") return;
  w_.Bloco('B', true);
  w_.Registro({"B470", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  w_.FechaBloco();
}

// A note's adjustments close its children, after its analytic lines: one C195 per observation, its
// C197 lines under it, each told by its code's description.
void EscritaSpedFiscal::FechaAjustes() {
  if (ajustesAtuais_ == nullptr) return;
  for (const auto& [codigo, obs] : observacoes_) {
    bool aberto = false;
    for (const AjusteItem& a : *ajustesAtuais_) {
      if (a.codigo != codigo) continue;
      if (!aberto) w_.Registro({"C195", obs, ""});
      aberto = true;
      w_.Registro({"C197", a.codigo, descricaoAjuste_[a.codigo], a.item, Valor(a.bc), Num(a.aliquota), Valor(a.icms),
                   Valor(a.outros)});
      const ReflexoAjuste sentido = SentidoDoAjuste(a.codigo);
      if (sentido == ReflexoAjuste::Nenhum) continue;
      const bool debito = sentido == ReflexoAjuste::Debito;
      switch (ApuracaoDe(a.codigo)) {
        case ApuracaoDoAjuste::Propria:
          if (ReflexoDoAjuste(a.codigo) != ReflexoAjuste::Nenhum) (debito ? ap_.ajDocDebitos : ap_.ajDocCreditos) += a.icms;
          break;
        case ApuracaoDoAjuste::St: {
          auto& uf = porUf_[a.codigo.substr(0, 2)];
          uf.st = true;
          (debito ? uf.ajDebitosSt : uf.ajCreditosSt) += a.icms;
          break;
        }
        case ApuracaoDoAjuste::Difal: {
          auto& uf = porUf_[a.codigo.substr(0, 2)];
          uf.comDifal = true;
          (debito ? uf.ajDebitosDifal : uf.ajCreditosDifal) += a.icms;
          break;
        }
      }
    }
  }
  ajustesAtuais_ = nullptr;
}

// NF-e issued and NFC-e by their analytic lines, inbound notes item by item, each document's total
// checked against its lines; an NF-e to a final consumer of another state carries its C101; then the
// CF-e SAT. The notes' registers are the stream's (Fluxo), in its order.
void EscritaSpedFiscal::BlocoC() {
  Linha campos;
  for (const Pendente& p : blocoC_) {
    switch (p.tipo) {
      case Pendente::Tipo::Recusa:
        std::rethrow_exception(p.erro);
      case Pendente::Tipo::Ajustes: {
        const auto a = ajustesNota_.find(p.documento);
        if (a != ajustesNota_.end()) ajustesAtuais_ = &a->second;
        FechaAjustes();
        break;
      }
      case Pendente::Tipo::Registro: {
        AbreC();
        campos.resize(p.campos);
        std::size_t k = p.inicio;
        for (std::string& c : campos) {
          std::uint32_t n = 0;
          std::memcpy(&n, dadosC_.data() + k, sizeof n);
          c.assign(dadosC_, k + sizeof n, n);
          k += sizeof n + n;
        }
        // An item's nature (C170's COD_NAT) is its note's CFOP where block 0 names it.
        if (campos.front() == "C170" && !naturezas_.count(campos[11])) campos[11].clear();
        w_.Registro(campos);
        break;
      }
    }
  }
  std::string().swap(dadosC_);
  CuponsSat();
  if (abertoC_) w_.FechaBloco();
}

// The CF-e SAT of the month, from the XML each one was stored with: one by one (C800 with its
// analytic C850 lines) or, where the state takes the summary, per equipment and day (C860 with its
// C890 lines), in force or not in the range of numbers.
void EscritaSpedFiscal::CuponsSat() {
  struct Analitico {
    std::int64_t opr = 0, bc = 0, icms = 0;
  };
  using Chave = std::tuple<std::string, std::string, std::string>;  // CST, CFOP, rate
  struct Cupom {
    std::string situacao, numero, sat, chave, data;
    std::int64_t total, merc, desc, outro, icms, pis, cofins, pisSt, cofinsSt;
    std::map<Chave, Analitico> linhas;
  };
  std::vector<Cupom> cupons;
  s_.query("SELECT cfe, situacao, numero, nr_sat, chave, data_emissao, cpf_cnpj, vl_cfe, vl_merc, vl_desc, vl_outro, "
           "vl_icms, vl_pis, vl_cofins, vl_pis_st, vl_cofins_st, cfop, cst, aliquota_icms, valor, icms FROM "
           "escrituracao.cfe_itens(" + periodoSemAmbiente_ + ") ORDER BY nr_sat, data_emissao, numero, cfe, item",
           [&](const RowView& v) {
             if (cupons.empty() || cupons.back().chave != v.text(0)) {
               cupons.push_back({std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                                 std::string(v.text(0)), std::string(v.text(5)), Centavos(v.text(7)),
                                 Centavos(v.text(8)), Centavos(v.text(9)), Centavos(v.text(10)),
                                 Centavos(v.text(11)), Centavos(v.text(12)), Centavos(v.text(13)), Centavos(v.text(14)),
                                 Centavos(v.text(15)), {}});
             }
             if (v.text(16).empty()) return;
             auto& a = cupons.back().linhas[{std::string(v.text(17)), std::string(v.text(16)), Num(v.text(18))}];
             const std::int64_t valor = Centavos(v.text(19)), icms = Centavos(v.text(20));
             a.opr += valor;
             a.icms += icms;
             if (icms > 0) a.bc += valor;
           });
  if (cupons.empty()) return;
  AbreC();
  const auto chaveDe = [](const std::string& id) { return qv::text::CaracteresChave(id); };
  for (const Cupom& c : cupons) {
    if (c.situacao != "A") continue;
    verificacao::Totais totais;
    totais.Abre("CFE", "59", c.sat, c.numero, c.data, "C800, campo VL_CFE", c.total);
    for (const auto& [k, a] : c.linhas) totais.Soma(a.opr);
    totais.Fecha();
    for (const auto& [k, a] : c.linhas) {
      ap_.debitos += a.icms;
      ap_.saidas += a.opr;
      if (TributadaOuExportacao(std::get<0>(k), std::get<1>(k))) ap_.saidasTributadas += a.opr;
    }
  }
  if (!CfeResumido(est_.uf)) {
    for (const Cupom& c : cupons) {
      if (c.situacao != "A") {
        w_.Registro({"C800", "59", "02", c.numero, "", "", "", "", "", c.sat, chaveDe(c.chave), "", "", "", "", "", ""});
        continue;
      }
      // CNPJ_CPF (field 09) is not informed, as the Guia Prático says of C800: the consumer stays out of the file.
      w_.Registro({"C800", "59", "00", c.numero, efd::DataIso(c.data), Valor(c.total), Valor(c.pis), Valor(c.cofins),
                   "", c.sat, chaveDe(c.chave), Valor(c.desc), Valor(c.merc), Valor(c.outro), Valor(c.icms),
                   Valor(c.pisSt), Valor(c.cofinsSt)});
      for (const auto& [k, a] : c.linhas)
        w_.Registro({"C850", std::get<0>(k), std::get<1>(k), std::get<2>(k), Valor(a.opr), Valor(a.bc), Valor(a.icms), ""});
    }
    return;
  }
  // One summary per equipment and day: the first and last number issued, cancelled ones among them.
  std::map<std::pair<std::string, std::string>, std::pair<std::vector<const Cupom*>, std::map<Chave, Analitico>>> dias;
  for (const Cupom& c : cupons) {
    auto& dia = dias[{c.sat, c.data}];
    dia.first.push_back(&c);
    if (c.situacao != "A") continue;
    for (const auto& [k, a] : c.linhas) {
      auto& soma = dia.second[k];
      soma.opr += a.opr;
      soma.bc += a.bc;
      soma.icms += a.icms;
    }
  }
  for (const auto& [chave, dia] : dias) {
    std::int64_t primeiro = INT64_MAX, ultimo = 0;
    for (const Cupom* c : dia.first) {
      const auto numero = qv::text::InteiroCampo<std::int64_t>(c->numero, "número do cupom");
      primeiro = std::min(primeiro, numero);
      ultimo = std::max(ultimo, numero);
    }
    w_.Registro({"C860", "59", chave.first, efd::DataIso(chave.second), std::to_string(primeiro), std::to_string(ultimo)});
    for (const auto& [k, a] : dia.second)
      w_.Registro({"C890", std::get<0>(k), std::get<1>(k), std::get<2>(k), Valor(a.opr), Valor(a.bc), Valor(a.icms), ""});
  }
}

// The CT-e and CT-e OS the company issued, then those it took ("todos os contribuintes adquirentes").
namespace {

// The stream's documents of block D as the FROM item `d` of the block's statements: escrituracao.documentos'
// columns they read, and each document's place in the block's order (`posicao`).
template <class Documentos>
std::string DocumentosDoBloco(const Documentos& documentos) {
  std::string valores;
  std::size_t k = 0;
  const auto ou = [](const std::string& t, const char* tipo) { return "nullif(" + sqlLiteral(t) + ", '')::" + tipo; };
  for (const auto& d : documentos)
    valores += (valores.empty() ? "(" : ", (") + std::to_string(k++) + ", " + sqlLiteral(d.tipo) + ", " +
               std::to_string(d.documento) + ", " + sqlLiteral(d.modelo) + ", " + ou(d.participante, "bigint") + ", " +
               sqlLiteral(d.serie) + ", " + ou(d.numero, "bigint") + ", " + sqlLiteral(d.chave) + ", " +
               ou(d.emissao, "date") + ", " + ou(d.entrada, "date") + ", " + sqlLiteral(d.situacao) + ", " +
               ou(d.valorTotal, "numeric") + ", " + ou(d.desconto, "numeric") + ", " + ou(d.bc, "numeric") + ", " +
               ou(d.icms, "numeric") + ", " + sqlLiteral(d.cfop) + ")";
  return "(VALUES " + valores + ") d(posicao, tipo, documento, modelo, participante, serie, numero, chave, "
         "data_emissao, data_es, situacao, valor_total, desconto, bc_icms, icms, cfop)";
}

}  // namespace

void EscritaSpedFiscal::BlocoD() {
  bool aberto = false;
  if (!conhecimentos_.empty())
  s_.query("SELECT d.modelo, coalesce(d.participante::text, ''), d.serie, d.numero, d.chave, d.data_emissao, d.situacao, "
           "d.valor_total, d.bc_icms, d.icms, d.cfop, coalesce(o.cor_ds_origem, '0') || coalesce(c.cst_ds_cst, '00'), "
           "coalesce(t.cte_vl_picms, s.cto_vl_aliquotaicms, 0), coalesce(t.cte_cd_cminini, s.cto_cd_municipioinicial)::text, "
           "coalesce(t.cte_cd_cmunfim, s.cto_cd_municipiofim)::text, coalesce(t.cte_cd_toma::text, '') FROM " +
               DocumentosDoBloco(conhecimentos_) + " "
           "LEFT JOIN public.cte t ON d.tipo = 'CTE' AND t.cte_cd_cte = d.documento "
           "LEFT JOIN public.cteos s ON d.tipo = 'CTEOS' AND s.cto_cd_cto = d.documento "
           "LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = coalesce(t.cte_cd_cst, s.cto_cd_cst) "
           "LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = coalesce(t.cte_cd_cstorigem, s.cto_cd_cstorigem) "
           "ORDER BY d.posicao",
           [&](const RowView& v) {
             if (!aberto) w_.Bloco('D', true);
             aberto = true;
             const std::string codSit = CodSit(v.text(6));
             if (codSit != "00") {
               w_.Registro({"D100", "1", "0", "", std::string(v.text(0)), codSit, std::string(v.text(2)), "",
                            std::string(v.text(3)), codSit == "05" ? "" : std::string(v.text(4)), "", "", "", "", "",
                            "", "", "", "", "", "", "", "", "", ""});
               return;
             }
             w_.Registro({"D100", "1", "0", std::string(v.text(1)), std::string(v.text(0)), codSit,
                          std::string(v.text(2)), "", std::string(v.text(3)), std::string(v.text(4)),
                          efd::DataIso(v.text(5)), efd::DataIso(v.text(5)), "0", "", Num(v.text(7)), "0",
                          IndFrtDoTomador(v.text(15)),
                          Num(v.text(7)), Num(v.text(8)), Num(v.text(9)), "0", "", contaDoItem_(v.text(10)),
                          std::string(v.text(13)), std::string(v.text(14))});
             w_.Registro({"D190", std::string(v.text(11)), std::string(v.text(10)), Num(v.text(12)), Num(v.text(7)),
                          Num(v.text(8)), Num(v.text(9)), "0", ""});
             const std::string cfop = std::string(v.text(10));
             if (Saida(cfop)) {
               ap_.debitos += Centavos(v.text(9));
               ap_.saidas += Centavos(v.text(7));
               if (TributadaOuExportacao(std::string(v.text(11)), cfop)) ap_.saidasTributadas += Centavos(v.text(7));
             }
           });
  // Each taken one's analytic lines (D190) by its items' CST, CFOP and rate; one without items by its
  // header. Its ICMS is the month's credit.
  std::string atual;
  if (!tomados_.empty())
  s_.query("SELECT d.documento, d.modelo, coalesce(d.participante::text, ''), d.serie, d.numero, d.chave, d.data_emissao, "
           "d.data_es, d.valor_total, d.desconto, d.bc_icms, d.icms, d.cfop, coalesce(n.nse_cd_natureza_frete::text, ''), "
           "coalesce(n.nse_cd_cmunini::text, ''), coalesce(n.nse_cd_cmunfim::text, ''), "
           "coalesce(i.cst, '000'), coalesce(nullif(i.cfop, ''), d.cfop), coalesce(i.aliquota, CASE WHEN d.bc_icms > 0 "
           "THEN round(d.icms * 100 / d.bc_icms, 2) ELSE 0 END), coalesce(i.valor, d.valor_total), "
           "coalesce(i.bc, d.bc_icms), coalesce(i.icms, d.icms) FROM " + DocumentosDoBloco(tomados_) + " "
           "JOIN public.nfsentrada n ON n.nse_cd_nes = d.documento "
           "LEFT JOIN (SELECT t.nsi_cd_nse, coalesce(o.cor_ds_origem, '0') || coalesce(c.cst_ds_cst, '00') AS cst, "
           "replace(coalesce(f.cfo_ds_cfop, ''), '.', '') AS cfop, coalesce(t.nsi_vl_aliquotaicms, 0) AS aliquota, "
           "sum(coalesce(t.nsi_vl_valorbruto, 0)) AS valor, sum(coalesce(t.nsi_vl_bcicms, 0)) AS bc, "
           "sum(coalesce(t.nsi_vl_icms, 0)) AS icms FROM public.nfsentrada_item t "
           "LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = t.nsi_cd_csticms "
           "LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = t.nsi_cd_cstorigem "
           "LEFT JOIN auxiliares.cfop f ON f.cfo_cd_cfop = t.nsi_cd_cfop GROUP BY 1, 2, 3, 4) i "
           "ON i.nsi_cd_nse = n.nse_cd_nes "
           "ORDER BY d.posicao, 17, 18, 19",
           [&](const RowView& v) {
             if (!aberto) w_.Bloco('D', true);
             aberto = true;
             if (v.text(0) != atual) {
               atual = std::string(v.text(0));
               w_.Registro({"D100", "0", "1", std::string(v.text(2)), std::string(v.text(1)), "00",
                            Texto(v.text(3)), "", std::string(v.text(4)), std::string(v.text(5)),
                            efd::DataIso(v.text(6)), efd::DataIso(v.text(7)), "0", "", Num(v.text(8)),
                            Num(v.text(9)), IndFrtDaNatureza(v.text(13)), Num(v.text(8)), Num(v.text(10)),
                            Num(v.text(11)), "0", "", contaDoItem_(v.text(12)), std::string(v.text(14)),
                            std::string(v.text(15))});
             }
             const std::string cfop = std::string(v.text(17));
             w_.Registro({"D190", std::string(v.text(16)), cfop, Num(v.text(18)), Num(v.text(19)), Num(v.text(20)),
                          Num(v.text(21)), "0", ""});
             if (Entrada(cfop) && !CreditoForaDoTotal(cfop)) ap_.creditos += Centavos(v.text(21));
           });
  if (aberto) w_.FechaBloco();
}

// The CIAP's parcels of the month, appropriated by the month's share of taxed outputs, and the other
// credits of earlier months, each at its own month's share: by their adjustment codes into E111.
void EscritaSpedFiscal::ApropriaCiap() {
  for (const Bem& b : bens_) {
    const std::int64_t total = b.icms + b.icmsSt + b.icmsFrete;
    const std::int64_t parcela = (total + 24) / 48;  // cents, half up
    parcelas_.push_back({&b, parcela});
    somaParcelas_ += parcela;
    if (b.movimento == "SI") saldoInicial_ += total;
  }
  // IND_PER_SAI to eight decimals; the appropriated ICMS from it, to the cent.
  char indice[32];
  std::snprintf(indice, sizeof indice, "%.8Lf",
                ap_.saidas > 0 ? static_cast<long double>(ap_.saidasTributadas) / static_cast<long double>(ap_.saidas)
                               : 0.0L);
  indice_ = indice;
  for (const auto& [b, parcela] : parcelas_) {
    auto& aj = apropriadoPorAjuste_[b->codAjuste];
    if (aj.first.empty()) aj.first = b->descAjuste;
    aj.second += parcela;
  }
  // The month's parcels are appropriated in one sum per code, as G110 does; the other credits each
  // at their own share, as G126 gives them.
  for (auto& [codigo, aj] : apropriadoPorAjuste_) aj.second = Apropria(aj.second);
  for (const Bem& b : bens_) {
    const auto o = outrosCreditos_.find(b.ciap);
    if (o == outrosCreditos_.end()) continue;
    for (const OutroCredito& c : o->second) {
      somaOutros_ += c.apropriado;
      apropriadoPorAjuste_[b.codAjuste].second += c.apropriado;
    }
  }
}

void EscritaSpedFiscal::Obrigacao(const char* reg, const char* codOr, std::int64_t valor, std::string codRec) {
  if (valor <= 0) return;
  const qv::data::Date vencimento = qv::data::Date(r_.ano, r_.mes, 1).AddMeses(1).AddDias(op_.diaVencimento - 1);
  char mesRef[8];
  std::snprintf(mesRef, sizeof mesRef, "%02d%04d", r_.mes, r_.ano);
  w_.Registro({reg, codOr, Valor(valor), efd::DataIso(vencimento.ToIso()), Texto(codRec), "", "", "", "", mesRef});
}

// E100/E110 with the month's E111 and E116, the states' ST (E200) and DIFAL/FCP (E300) assessments,
// and the IPI's when asked.
void EscritaSpedFiscal::BlocoE() {
  ApropriaCiap();
  std::int64_t saldoAnterior = 0;
  s_.query("SELECT escrituracao.saldo_credor(" + e_ + ", (" + ini_ + " - interval '1 month')::date)",
           [&](const RowView& v) { saldoAnterior = Centavos(v.text(0)); });
  struct AjusteE111 {
    std::string codigo, descricao;
    std::int64_t valor;
  };
  std::vector<AjusteE111> ajustes;
  std::int64_t ajDebitos = 0, estornosCred = 0, ajCreditos = 0, estornosDeb = 0, deducoes = 0, debEsp = 0;
  for (const auto& [codigo, aj] : apropriadoPorAjuste_) {
    if (codigo.empty() || aj.second == 0) continue;
    ajustes.push_back({codigo, aj.first, aj.second});
    // The code's fourth character says where the adjustment sums (Tabela 5.1.1).
    switch (codigo.size() >= 4 ? codigo[3] : '2') {
      case '0': ajDebitos += aj.second; break;
      case '1': estornosCred += aj.second; break;
      case '3': estornosDeb += aj.second; break;
      case '4': deducoes += aj.second; break;
      case '5': debEsp += aj.second; break;
      default: ajCreditos += aj.second; break;
    }
  }
  const std::int64_t debitos = ap_.debitos + ap_.ajDocDebitos + ajDebitos + estornosCred;
  const std::int64_t creditos = ap_.creditos + ap_.ajDocCreditos + ajCreditos + estornosDeb + saldoAnterior;
  const std::int64_t saldoApurado = std::max<std::int64_t>(debitos - creditos, 0);
  const std::int64_t recolher = std::max<std::int64_t>(saldoApurado - deducoes, 0);
  saldoTransportar_ = std::max<std::int64_t>(creditos - debitos, 0);
  w_.Bloco('E', true);
  w_.Registro({"E100", dtIni_, dtFim_});
  w_.Registro({"E110", Valor(ap_.debitos), Valor(ap_.ajDocDebitos), Valor(ajDebitos), Valor(estornosCred),
               Valor(ap_.creditos), Valor(ap_.ajDocCreditos), Valor(ajCreditos), Valor(estornosDeb),
               Valor(saldoAnterior), Valor(saldoApurado), Valor(deducoes), Valor(recolher), Valor(saldoTransportar_),
               Valor(debEsp)});
  for (const auto& a : ajustes) w_.Registro({"E111", a.codigo, Texto(a.descricao), Valor(a.valor)});
  Obrigacao("E116", "000", recolher + debEsp,
            qv::text::Apara(op_.codReceita).empty() ? efd::CodigoReceita(est_.uf, "icms") : op_.codReceita);
  ApuracoesPorUf();
  if (op_.apuracao) {
    w_.Registro({"E500", "0", dtIni_, dtFim_});
    for (const auto& [k, valores] : ap_.ipiPorCfop)
      w_.Registro({"E510", k.first, k.second, Valor(valores.first), Valor(valores.second > 0 ? valores.first : 0),
                   Valor(valores.second)});
    w_.Registro({"E520", "0", Valor(ap_.ipiDebitos), Valor(ap_.ipiCreditos), "0", "0",
                 Valor(std::max<std::int64_t>(ap_.ipiCreditos - ap_.ipiDebitos, 0)),
                 Valor(std::max<std::int64_t>(ap_.ipiDebitos - ap_.ipiCreditos, 0))});
  }
  w_.FechaBloco();
}

// Per state, in the states' order: E200/E210 with E250 for the ST retained or adjusted there, then
// E300/E310 with E316 for the DIFAL and FCP owed to it.
void EscritaSpedFiscal::ApuracoesPorUf() {
  for (const auto& [uf, a] : porUf_) {
    if (!a.st) continue;
    w_.Registro({"E200", uf, dtIni_, dtFim_});
    const std::int64_t debitos = a.retencaoSt + a.ajDebitosSt, creditos = a.ajCreditosSt;
    const std::int64_t devedor = std::max<std::int64_t>(debitos - creditos, 0);
    const std::int64_t credor = std::max<std::int64_t>(creditos - debitos, 0);
    w_.Registro({"E210", "1", "0", "0", "0", "0", Valor(a.ajCreditosSt), Valor(a.retencaoSt), "0", Valor(a.ajDebitosSt),
                 Valor(devedor), "0", Valor(devedor), Valor(credor), "0"});
    // To the company's own state as substitute there, to another by GNRE.
    Obrigacao("E250", uf == est_.uf ? "002" : "999", devedor, efd::CodigoReceita(uf, "st"));
  }
  for (const auto& [uf, a] : porUf_) {
    if (!a.comDifal) continue;
    w_.Registro({"E300", uf, dtIni_, dtFim_});
    const std::int64_t debDifal = a.difal + a.ajDebitosDifal, credDifal = a.ajCreditosDifal;
    const std::int64_t devDifal = std::max<std::int64_t>(debDifal - credDifal, 0);
    const std::int64_t devFcp = a.fcp;
    w_.Registro({"E310", "1", "0", Valor(a.difal), Valor(a.ajDebitosDifal), "0", Valor(a.ajCreditosDifal),
                 Valor(devDifal), "0", Valor(devDifal), Valor(std::max<std::int64_t>(credDifal - debDifal, 0)), "0",
                 "0", Valor(a.fcp), "0", "0", "0", Valor(devFcp), "0", Valor(devFcp), "0", "0"});
    Obrigacao("E316", "000", devDifal, efd::CodigoReceita(uf, "difal"));
    Obrigacao("E316", "006", devFcp, efd::CodigoReceita(uf, "fcp"));
  }
}

// Block G, after E in the file, from the sums above: each asset's movement of the month, with the
// notes of those that enter and the other credits of those already in their parcels.
void EscritaSpedFiscal::BlocoG() {
  if (bens_.empty()) return;
  w_.Bloco('G', true);
  w_.Registro({"G110", dtIni_, dtFim_, Valor(saldoInicial_), Valor(somaParcelas_), Valor(ap_.saidasTributadas),
               Valor(ap_.saidas), efd::Decimal(indice_, 8), Valor(Apropria(somaParcelas_)), Valor(somaOutros_)});
  for (const auto& [b, parcela] : parcelas_) {
    w_.Registro({"G125", b->codigo, b->movimento == "SI" ? dtIni_ : efd::DataIso(b->dataMov), b->movimento,
                 Valor(b->icms), Valor(b->icmsSt), Valor(b->icmsFrete), "0", std::to_string(b->parcela),
                 Valor(parcela)});
    if (const auto o = outrosCreditos_.find(b->ciap); o != outrosCreditos_.end())
      for (const OutroCredito& c : o->second)
        w_.Registro({"G126", c.dtIni, c.dtFim, std::to_string(c.parcela), Valor(c.valor), Valor(c.tributadas),
                     Valor(c.total), efd::Decimal(c.indice, 8), Valor(c.apropriado)});
    if (b->movimento == "SI") continue;
    std::string nota;
    for (const ItemBem& i : itensBens_) {
      if (i.ciap != b->ciap) continue;
      const std::string estaNota = i.modelo + "/" + i.serie + "/" + i.numero + "/" + std::to_string(i.participante);
      if (estaNota != nota) {
        nota = estaNota;
        w_.Registro({"G130", "1", i.participante > 0 ? std::to_string(i.participante) : "", i.modelo, i.serie,
                     i.numero, i.chave, efd::DataIso(i.data), ""});
      }
      w_.Registro({"G140", i.item, i.codigo, Num(i.quantidade, 5), Texto(i.unidade), Valor(i.icms), Valor(i.icmsSt),
                   Valor(i.icmsFrete), "0"});
    }
  }
  w_.FechaBloco();
}

// The chosen inventory closing.
void EscritaSpedFiscal::BlocoH() {
  if (inventario_.empty()) return;
  std::int64_t total = 0;
  for (const auto& i : inventario_) total += Centavos(i.valor);
  static const char* const motivos[] = {"01", "02", "03", "04", "05"};
  const int motivo = r_.motivoInventario >= 1 && r_.motivoInventario <= 5 ? r_.motivoInventario : 1;
  w_.Bloco('H', true);
  w_.Registro({"H005", efd::DataIso(inventario_.front().data), Valor(total), motivos[motivo - 1]});
  for (const auto& i : inventario_)
    w_.Registro({"H010", i.codigo, Texto(i.unidade), Num(i.quantidade, 3), Num(i.custo, 6), Num(i.valor), "0", "", "",
                 "", Num(i.valor)});
  w_.FechaBloco();
}

// The stock at the end of the period, when asked.
void EscritaSpedFiscal::BlocoK() {
  if (!op_.rK) return;
  w_.Bloco('K', true);
  w_.Registro({"K100", dtIni_, dtFim_});
  for (const auto& i : estoqueK_) w_.Registro({"K200", dtFim_, i.codigo, Num(i.quantidade, 3), "0", ""});
  w_.FechaBloco();
}

void EscritaSpedFiscal::Bloco1() {
  std::vector<Linha> linhas1400, linhas1700;
  // The sums the stream made, in the order of their codes and series as the database orders texts.
  if (op_.r1400) {
    std::vector<std::string> codigos;
    for (const auto& [codigo, soma] : saidasPorProduto_) codigos.push_back(codigo);
    for (const std::string& codigo : NaOrdemDoBanco(s_, codigos))
      linhas1400.push_back({"1400", codigo, est_.codMun, Num(saidasPorProduto_[codigo].Texto())});
  }
  if (op_.r1700) {
    std::vector<std::string> series;
    for (const auto& [serie, numeros] : numerosNfe_) series.push_back(serie);
    for (const std::string& serie : NaOrdemDoBanco(s_, series)) {
      const auto& [primeiro, ultimo] = numerosNfe_[serie];
      linhas1700.push_back({"1700", "02", "55", serie, "", std::to_string(primeiro), std::to_string(ultimo), ""});
    }
  }
  const bool registro1601 = r_.ano >= 2022;
  w_.Bloco('1', true);
  const auto sn = [](bool b) { return std::string(b ? "S" : "N"); };
  w_.Registro({"1010", "N", "N", "N", "N", sn(!linhas1400.empty()), "N", sn(!cartoes_.empty()), sn(!linhas1700.empty()),
               "N", "N", "N", "N", "N"});
  for (const auto& l : linhas1400) w_.Registro(l);
  for (const Cartao& c : cartoes_) {
    if (registro1601)
      w_.Registro({"1601", std::to_string(c.participante), "", Valor(c.credito + c.debito), "0", "0"});
    else
      w_.Registro({"1600", std::to_string(c.participante), Valor(c.credito), Valor(c.debito)});
  }
  for (const auto& l : linhas1700) w_.Registro(l);
  w_.FechaBloco();
}

}  // namespace spedfiscaldetail

using namespace spedfiscaldetail;

void SpedFiscalGenerator::generate(const TaxFileRequest& r, Snapshot& s, std::string& out) {
  const std::string versao = SpedFiscalVersao(r.ano, r.mes);
  if (versao.empty())
    throw GenerationRefused("O SPED Fiscal só é gerado para períodos a partir de janeiro de 2013.");
  saldoTransportar_ = EscritaSpedFiscal(r, s, out).Gera(versao);
}

}  // namespace qvserver
