/*
 * Serves the GET routes that build a company's tax files and its monthly package. Segmentos cuts a
 * path into segments, Leitor turns them into checked values, and Rotas::DaSessao matches the
 * request to the session before any generation starts. The tax files then share
 * Rotas::GeraArquivo, which runs the generator on a timed snapshot, passes along the history write
 * and answers with the text. The package follows a path of its own, ending in a zip or a mail.
 * Malformed requests leave a handler as std::invalid_argument, thrown inside ctx().guarded.
 */
#include "server/taxfiles/TaxFileResources.h"

#include "platform/data/DateTime.h"
#include "platform/text/Leiaute.h"
#include "platform/text/Texto.h"
#include "server/Requests.h"
#include "server/ServerMail.h"
#include "server/taxfiles/MonthlyPackage.h"
#include "server/taxfiles/SintegraGenerator.h"
#include "server/taxfiles/SpedContribuicoesGenerator.h"
#include "server/taxfiles/SpedFiscalGenerator.h"
#include "platform/text/Inteiro.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace qvserver {

namespace taxdetail {

// Generations of one kind and company wait for each other: the kinds public.trava_geracao knows.
enum Tipo : std::int32_t { kSintegra = 165001, kSpedFiscal = 165002, kSpedContribuicoes = 165003, kPacote = 165004 };

// The path's segments after the resource: "/12/3/2024" as "12", "3", "2024".
std::vector<std::string> Segmentos(const std::string& resto) {
  std::vector<std::string> s;
  std::size_t i = 0;
  while (i < resto.size()) {
    // Can fail only on the first character, because later passes start where find saw a slash. An
    // empty rest skips the loop and gives no segments, which Leitor then refuses by the count.
    if (resto[i] != '/') throw std::invalid_argument("caminho do arquivo fiscal fora do formato esperado");
    const auto fim = resto.find('/', i + 1);
    // A trailing slash is not ignored: "/12/" gives "12" and an empty segment, one more than "/12"
    // does.
    s.push_back(resto.substr(i + 1, fim == std::string::npos ? std::string::npos : fim - i - 1));
    if (fim == std::string::npos) break;
    i = fim;
  }
  return s;
}

// The keys in a path (company, closing, user, workstation) are the database's 64-bit keys.
constexpr std::int64_t kChaveMaxima = std::numeric_limits<std::int64_t>::max();

// Holds a path's segments beside their names, index for index, and converts one segment at a time.
// A reader returns only a value it has checked; otherwise Recusa throws. The index a handler
// passes must be below the number of names it gave the constructor.
class Leitor {
 public:
  Leitor(std::vector<std::string> segmentos, std::vector<const char*> nomes) : s_(std::move(segmentos)) {
    // Once the counts match, s_[i] and nomes_[i] exist for the same indexes, which the readers and
    // Recusa rely on.
    if (s_.size() != nomes.size()) {
      std::string lista;
      for (const char* n : nomes) lista += std::string(lista.empty() ? "" : "/") + n;
      throw std::invalid_argument("o pedido tem " + std::to_string(s_.size()) + " segmentos, e são " +
                                  std::to_string(nomes.size()) + ": " + lista);
    }
    nomes_ = std::move(nomes);
  }
  // Both bounds are accepted values. Callers that cast the result to int pass a maximum that fits
  // one.
  std::int64_t Inteiro(std::size_t i, std::int64_t minimo, std::int64_t maximo) const {
    std::int64_t v = 0;
    const std::string& t = s_[i];
    // from_chars stops at the first character it cannot use, so the test on end is what refuses
    // "12a". It takes a minus sign but no plus sign or leading blank, and reports a number beyond
    // 64 bits through ec.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < minimo || v > maximo) Recusa(i);
    return v;
  }
  // Takes exactly "True" or "False"; "true", "1" and an empty segment are refused.
  bool Marca(std::size_t i) const {
    if (s_[i] == "True") return true;
    if (s_[i] != "False") Recusa(i);
    return false;
  }
  // Reads yyyymmdd: "20240229" becomes 2024, 2 and 29 and is accepted, while "20230229" has the
  // right shape but is not a day of the calendar.
  qv::data::Date Data(std::size_t i) const {
    const std::string& t = s_[i];
    // The shape is settled first, so the substr calls below stay inside the text and pass on
    // nothing but digits.
    if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) Recusa(i);
    const int a = qv::text::InteiroCampo<int>(t.substr(0, 4), "ano"),
              m = qv::text::InteiroCampo<int>(t.substr(4, 2), "mês"),
              d = qv::text::InteiroCampo<int>(t.substr(6, 2), "dia");
    if (!qv::data::Date::Valida(a, m, d)) Recusa(i);
    return qv::data::Date(a, m, d);
  }
  // The message counts from 1: index 3 of a Sintegra path is reported as segment 4 (finalidade).
  [[noreturn]] void Recusa(std::size_t i) const {
    throw std::invalid_argument("segmento " + std::to_string(i + 1) + " (" + nomes_[i] + ") inválido: \"" + s_[i] +
                                "\"");
  }

 private:
  std::vector<std::string> s_;
  std::vector<const char*> nomes_;
};

// An address the mail may go to: one "@", something on both sides, nothing that could end a header.
bool EmailValido(const std::string& e) {
  if (e.empty() || e.size() > 254) return false;
  const auto arroba = e.find('@');
  // "@b.com" fails on the position 0, "a@" on the size, and "a@b@c" on the second find.
  if (arroba == std::string::npos || arroba == 0 || arroba + 1 >= e.size() || e.find('@', arroba + 1) != std::string::npos)
    return false;
  // unsigned char matters here: the bytes of an accented UTF-8 letter are above 0x7F and pass,
  // while as negative signed values they would count as control characters.
  for (unsigned char c : e)
    if (c <= ' ' || c == 0x7F || c == ',' || c == ';' || c == '<' || c == '>' || c == '"') return false;
  // The search starts at the @, so a dot in the local part does not count: "a.b@local" is refused.
  return e.find('.', arroba) != std::string::npos;
}

// Builds the whole line first and hands it to stderr in one call, so that lines from requests
// running at once do not cut into each other.
void registraGeracao(const std::string& text) {
  const std::string line = text + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}


// What the four routes share: the session's checks, the contexts a generation runs in, and the
// answer of a file kind.
class Rotas {
 public:
  // Copies of Rotas share one TaxFileServices, so each route's handler can keep a copy of its own.
  explicit Rotas(std::shared_ptr<TaxFileServices> ctx) : ctx_(std::move(ctx)) {}
  TaxFileServices& ctx() const { return *ctx_; }

  // The session asking is logged in, and asks for its own company; the file's history names the
  // session's user, whatever the path says.
  std::optional<SessionLogin> DaSessao(httplib::Response& res, std::int64_t empresa) const {
    // The session is taken from res, so whatever puts it there must have run before the handler.
    const auto login = ctx_->sessions.login(sessionOf(res));
    // When this returns nullopt the error is already in res, and the caller has only to return.
    if (!login) {
      sendJson(res, 401, {{"erro", "Entre no sistema antes de pedir um arquivo fiscal."}, {"sessao", "expirada"}});
      return std::nullopt;
    }
    if (empresa != login->empresa) {
      sendError(res, 403, "O arquivo fiscal só pode ser pedido para a empresa da sessão.");
      return std::nullopt;
    }
    return login;
  }
  ReadContext Leitura(const SessionLogin& l, const httplib::Response& res) const {
    return ReadContext{l.empresa, l.rede, l.usuario, sessionHash(sessionOf(res))};
  }
  WriteContext Escrita(const SessionLogin& l, const httplib::Response& res, std::int64_t maquina,
                       const char* modulo) const {
    // Company, network and user come from the login, as in Leitura; the workstation is the one
    // value taken from the path.
    WriteContext w;
    w.empresa = l.empresa;
    w.rede = l.rede;
    w.usuario = l.usuario;
    w.maquina = maquina;
    w.modulo = modulo;
    w.sessao = sessionHash(sessionOf(res));
    return w;
  }
  std::chrono::seconds Tempo() const { return std::chrono::seconds(ctx_->config.generationTimeout); }

  // A file kind's generation: the file built in one snapshot, its history row written after it,
  // the text the answer; a generator's refusal is the 422 with its reason.
  void GeraArquivo(const httplib::Request& req, httplib::Response& res, const SessionLogin& login, Tipo tipo,
                   std::int64_t empresa, const std::function<void(Snapshot&, std::string&)>& gera,
                   const std::function<void()>& historico) const {
    // Both are declared outside the callback that fills them by reference, since they are read
    // after the generation returns. On a refusal the partly built text is dropped with them and
    // res receives only the error.
    std::string corpo;
    TemposGeracao tempos;
    try {
      ctx_->sql.generation(
          Leitura(login, res), {tipo, empresa}, Tempo(),
          [&](Snapshot& s) {
            // The generator sees only this wrapper, so the time of its reads ends up in tempos.
            SnapshotCronometrado medido(s, tempos);
            gera(medido, corpo);
          },
          historico, ctx_->gone(req), ctx_->holder(req, login));
    } catch (const GenerationRefused& e) {
      return sendError(res, 422, e.what());
    } catch (const qv::text::leiaute::ELeiauteErro& e) {
      // A value its field in the layout does not take: the file is not written rather than cut.
      return sendError(res, 422, std::string("Nenhum arquivo foi gerado: ") + e.what());
    }
    // Reached only when generation() returned without throwing, so a refused file leaves the
    // recorded times as they were.
    RegistraTempos(tempos);
    res.status = 200;
    res.body = std::move(corpo);
    res.set_header("Content-Type", "text/plain; charset=utf-8");
  }

 private:
  std::shared_ptr<TaxFileServices> ctx_;
};

// Its history is a plain INSERT: generating the same month twice adds two rows, where the SPED
// handlers update the month's row.
void Sintegra(const Rotas& rotas, const httplib::Request& req, httplib::Response& res) {
  const Leitor l(Segmentos(req.matches[2].str()),
                 {"empresa", "mes", "ano", "finalidade", "fechamento", "usuario", "maquina"});
  TaxFileRequest r;
  r.empresa = l.Inteiro(0, 1, kChaveMaxima);
  r.mes = static_cast<int>(l.Inteiro(1, 1, 12));
  r.ano = static_cast<int>(l.Inteiro(2, 1900, 9999));
  r.finalidade = static_cast<int>(l.Inteiro(3, 1, 4));
  // The lower bound of -1 lets a request say that it has no inventory closing.
  r.fechamento = l.Inteiro(4, -1, kChaveMaxima);
  r.usuario = l.Inteiro(5, 0, kChaveMaxima);
  r.maquina = l.Inteiro(6, 0, kChaveMaxima);
  // The path is read in full before the session is looked up, so a malformed request fails on its
  // form even without a login.
  const auto login = rotas.DaSessao(res, r.empresa);
  if (!login) return;
  // The segment had to be a well-formed number, but from here on the session's user is the one
  // recorded.
  r.usuario = login->usuario;
  // The callbacks hold r and login by reference, so both must stay alive until GeraArquivo
  // returns.
  rotas.GeraArquivo(
      req, res, *login, kSintegra, r.empresa, [&](Snapshot& s, std::string& corpo) { SintegraGenerator().generate(r, s, corpo); },
      [&] {
        rotas.ctx().sql.executa({{"INSERT INTO public.sintegra (sin_cd_empresa, sin_dt_sintegra, sin_cd_maquina, "
                                  "sin_fl_finalidade, sin_cd_usuario, sin_dt_geracao) VALUES (" +
                                      std::to_string(r.empresa) + ", '" + r.primeiroDia() + "', " +
                                      std::to_string(r.maquina) + ", " + std::to_string(r.finalidade) + ", " +
                                      std::to_string(r.usuario) + ", current_date)",
                                  false}},
                                rotas.Escrita(*login, res, r.maquina, "TSintegra"));
      });
}

// The SPED Fiscal file; its history row carries the credit balance the month hands to the next,
// except where a balance was typed by hand for that month, which a regeneration keeps.
void SpedFiscal(const Rotas& rotas, const httplib::Request& req, httplib::Response& res) {
  const Leitor l(Segmentos(req.matches[2].str()),
                 {"empresa", "mes", "ano", "finalidade", "inventario", "motivo", "usuario", "maquina"});
  TaxFileRequest r;
  r.empresa = l.Inteiro(0, 1, kChaveMaxima);
  r.mes = static_cast<int>(l.Inteiro(1, 1, 12));
  r.ano = static_cast<int>(l.Inteiro(2, 1900, 9999));
  r.finalidade = static_cast<int>(l.Inteiro(3, 1, 2));
  r.fechamento = l.Inteiro(4, -1, kChaveMaxima);
  r.motivoInventario = static_cast<int>(l.Inteiro(5, 0, 5));
  r.usuario = l.Inteiro(6, 0, kChaveMaxima);
  r.maquina = l.Inteiro(7, 0, kChaveMaxima);
  const auto login = rotas.DaSessao(res, r.empresa);
  if (!login) return;
  r.usuario = login->usuario;
  // Declared outside the callback, unlike the temporary in Sintegra, because the history step asks
  // this same object for the balance that generate() worked out.
  SpedFiscalGenerator gerador;
  rotas.GeraArquivo(
      req, res, *login, kSpedFiscal, r.empresa, [&](Snapshot& s, std::string& corpo) { gerador.generate(r, s, corpo); },
      [&] {
        // The balance is in cents and is written from whole numbers, so no rounding comes in:
        // 123456 gives 1234.56 and 5 gives 0.05.
        const std::int64_t c = gerador.saldoCredorTransportar();
        char saldo[40];
        std::snprintf(saldo, sizeof saldo, "%lld.%02lld", static_cast<long long>(c / 100),
                      static_cast<long long>(c % 100));
        // Used by the UPDATE and by the INSERT's NOT EXISTS, so that both look for the same row,
        // the company's with the month's first day.
        const std::string doMes =
            "spd_cd_empresa = " + std::to_string(r.empresa) + " AND spd_dt_sped = '" + r.primeiroDia() + "'";
        const std::string quem =
            std::to_string(r.finalidade) + ", " + std::to_string(r.usuario) + ", " + std::to_string(r.maquina);
        const std::string atribui = "spd_cd_finalidade = " + std::to_string(r.finalidade) +
                                    ", spd_cd_usuario = " + std::to_string(r.usuario) +
                                    ", spd_cd_maquina = " + std::to_string(r.maquina);
        // For a month already recorded the UPDATE does the work and the INSERT finds the row and
        // adds nothing; for a new month the UPDATE touches nothing and the INSERT creates the row.
        // A null manual flag counts as 0, so such a balance is replaced.
        rotas.ctx().sql.executa(
            {{"UPDATE public.spedfiscal SET " + atribui + ", spd_dt_geracao = current_date, spd_vl_saldocredor = CASE "
                  "WHEN coalesce(spd_fl_modificadomanualmente, 0) = 1 THEN spd_vl_saldocredor ELSE " + saldo +
                  " END WHERE " + doMes,
              false},
             {"INSERT INTO public.spedfiscal (spd_cd_empresa, spd_dt_sped, spd_cd_finalidade, spd_cd_usuario, "
              "spd_cd_maquina, spd_dt_geracao, spd_vl_saldocredor, spd_fl_modificadomanualmente) SELECT " +
                  std::to_string(r.empresa) + ", '" + r.primeiroDia() + "', " + quem + ", current_date, " + saldo +
                  ", 0 WHERE NOT EXISTS (SELECT 1 FROM public.spedfiscal WHERE " + doMes + ")",
              false}},
            rotas.Escrita(*login, res, r.maquina, "TSpedFiscal"));
      });
}

// The SPED Contribuições file; its history row is the month's, rewritten by each generation except
// for a balance typed by hand, which a regeneration keeps.
void SpedContribuicoes(const Rotas& rotas, const httplib::Request& req, httplib::Response& res) {
  const Leitor l(Segmentos(req.matches[2].str()), {"empresa", "mes", "ano", "finalidade", "usuario", "maquina"});
  // This path has no segments for an inventory, so fechamento and motivoInventario keep their
  // defaults.
  TaxFileRequest r;
  r.empresa = l.Inteiro(0, 1, kChaveMaxima);
  r.mes = static_cast<int>(l.Inteiro(1, 1, 12));
  r.ano = static_cast<int>(l.Inteiro(2, 1900, 9999));
  r.finalidade = static_cast<int>(l.Inteiro(3, 1, 2));
  r.usuario = l.Inteiro(4, 0, kChaveMaxima);
  r.maquina = l.Inteiro(5, 0, kChaveMaxima);
  const auto login = rotas.DaSessao(res, r.empresa);
  if (!login) return;
  r.usuario = login->usuario;
  rotas.GeraArquivo(
      req, res, *login, kSpedContribuicoes, r.empresa,
      [&](Snapshot& s, std::string& corpo) { SpedContribuicoesGenerator().generate(r, s, corpo); },
      [&] {
        const std::string doMes =
            "spc_cd_empresa = " + std::to_string(r.empresa) + " AND spc_dt_sped = '" + r.primeiroDia() + "'";
        // The UPDATE leaves the balance and its manual flag out of its SET list, which is how an
        // existing balance survives. Only a new row sets them, both to 0.
        rotas.ctx().sql.executa(
            {{"UPDATE public.spedcontribuicoes SET spc_cd_finalidade = " + std::to_string(r.finalidade) +
                  ", spc_cd_usuario = " + std::to_string(r.usuario) + ", spc_cd_maquina = " +
                  std::to_string(r.maquina) + ", spc_dt_geracao = current_date WHERE " + doMes,
              false},
             {"INSERT INTO public.spedcontribuicoes (spc_cd_empresa, spc_dt_sped, spc_cd_finalidade, "
              "spc_cd_usuario, spc_cd_maquina, spc_dt_geracao, spc_vl_saldocredor, spc_fl_modificadomanualmente) "
              "SELECT " + std::to_string(r.empresa) + ", '" + r.primeiroDia() + "', " +
                  std::to_string(r.finalidade) + ", " + std::to_string(r.usuario) + ", " + std::to_string(r.maquina) +
                  ", current_date, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM public.spedcontribuicoes WHERE " + doMes +
                  ")",
              false}},
            rotas.Escrita(*login, res, r.maquina, "TSpedContribuicao"));
      });
}

// The mail of an e-mailed package, through the server's account, the company's address to answer to.
// Subject and body carry only the server's own words, the CNPJ's digits and the period: the company's
// name is text its users typed, and the server's account must not carry anyone's message.
qv::platform::SmtpResult EnviaPacote(const ServerConfig& config, const PackageRequest& p, Package& pacote,
                                     const qv::data::Date& inicio, const qv::data::Date& fim) {
  qv::platform::MailMessage msg;
  msg.to = {p.email};
  // A company address that fails the check is left out and the mail goes without a reply address,
  // rather than being refused.
  if (EmailValido(pacote.emailEmpresa)) msg.replyTo = {pacote.emailEmpresa};
  const std::string periodo = inicio.ToString() + " a " + fim.ToString();
  std::string cnpj;
  // Dropping the punctuation also matters for the attachment's name below, where the slash of a
  // formatted CNPJ would not do.
  for (char c : pacote.cnpj)
    if (c >= '0' && c <= '9') cnpj += c;
  msg.subject = "Fechamento mensal - CNPJ " + cnpj + " - " + periodo;
  msg.html = "<html><body><p>Segue o pacote dos documentos fiscais do CNPJ " + cnpj + ", período de " + periodo +
             ".</p></body></html>";
  qv::platform::MailAttachment anexo;
  // A period covering March 2024 ends the name with "_01-03-2024_31-03-2024.zip".
  anexo.name = "Fechamento_" + cnpj + "_" + inicio.Formata("dd-mm-yyyy") + "_" + fim.Formata("dd-mm-yyyy") + ".zip";
  // Moves the zip out, so pacote has no file left to send after this call.
  anexo.data = std::move(pacote.zip);
  msg.attachments.push_back(std::move(anexo));
  return sendMail(config.mail, msg, 120000);
}

// Checks come from cheapest to dearest: the path, the period, the address, the session, the mail
// account, the mail reservation, and only then the package is built. Each step answers or throws
// by itself, so nothing later runs after a refusal.
void FechamentoMensal(const Rotas& rotas, const httplib::Request& req, httplib::Response& res) {
  const Leitor l(Segmentos(req.matches[2].str()),
                 {"empresa", "inicio", "fim", "ambiente", "retorno", "separacao", "inventario", "usuario", "maquina",
                  "NFe", "NFCe", "CTe", "CTeOS", "entradas", "Sintegra", "relMonofasicos", "relEntradasP1"});
  PackageRequest p;
  p.base.empresa = l.Inteiro(0, 1, kChaveMaxima);
  const qv::data::Date inicio = l.Data(1), fim = l.Data(2);
  p.base.ambiente = static_cast<int>(l.Inteiro(3, 1, 2));
  p.retorno = static_cast<int>(l.Inteiro(4, 0, 1));
  p.separacao = static_cast<int>(l.Inteiro(5, 0, 1));
  p.base.fechamento = l.Inteiro(6, -1, kChaveMaxima);
  p.base.usuario = l.Inteiro(7, 0, kChaveMaxima);
  p.base.maquina = l.Inteiro(8, 0, kChaveMaxima);
  p.nfe = l.Marca(9);
  p.nfce = l.Marca(10);
  p.cte = l.Marca(11);
  p.cteos = l.Marca(12);
  p.entradas = l.Marca(13);
  p.sintegra = l.Marca(14);
  p.monofasicos = l.Marca(15);
  p.entradasP1 = l.Marca(16);
  // The period lies within one month: the package is a month's, or part of one.
  if (fim < inicio || fim.Mes() != inicio.Mes() || fim.Ano() != inicio.Ano())
    throw std::invalid_argument("o período do pacote deve ficar dentro de um mesmo mês");
  // Month and year can be taken from inicio alone, because the test above has put both dates in
  // the same month.
  p.inicio = inicio.ToIso();
  p.fim = fim.ToIso();
  p.base.mes = inicio.Mes();
  p.base.ano = inicio.Ano();
  // retorno 0 mails the package and 1 returns it in the answer. The address comes as a query
  // parameter, not as a path segment.
  if (p.retorno == 0) {
    p.email = req.get_param_value("email");
    if (!EmailValido(p.email)) throw std::invalid_argument("endereço de e-mail inválido para o pacote");
  }
  const auto login = rotas.DaSessao(res, p.base.empresa);
  if (!login) return;
  auto& ctx = rotas.ctx();
  // Tested before reserveMail, so a server without a mail account makes no reservation for a mail
  // it could not send.
  if (p.retorno == 0 && ctx.config.mail.host.empty())
    return sendError(res, 503, "O servidor não tem conta de e-mail para enviar o pacote.");
  // Only to an address the company registered, within its network's mails of the day: refused
  // before any of the package's work.
  if (p.retorno == 0) {
    if (const auto permit = reserveMail(ctx.owner, p.base.empresa, p.email); permit != MailPermit::Send)
      return sendMailRefusal(res, permit, ctx.owner, p.base.empresa);
  }
  Package pacote;
  try {
    // The empty braces take the place of the history callback: a package records no history row
    // here.
    ctx.sql.generation(rotas.Leitura(*login, res), {kPacote, p.base.empresa}, rotas.Tempo(),
                       [&](Snapshot& s) { pacote = buildMonthlyPackage(p, s, ctx.config.storage); }, {}, ctx.gone(req),
                       ctx.holder(req, login));
  } catch (const GenerationRefused& e) {
    return sendError(res, 422, e.what());
  } catch (const qv::text::leiaute::ELeiauteErro& e) {
    // The package's Sintegra refused a value its layout does not take.
    return sendError(res, 422, std::string("Nenhum arquivo foi gerado: ") + e.what());
  }
  // A period without documents answers 204 with no body, and in mail mode no mail is sent.
  if (pacote.documentos == 0) {
    res.status = 204;
    return;
  }
  if (p.retorno == 1) {
    res.status = 200;
    res.body = std::move(pacote.zip);
    res.set_header("Content-Type", "application/zip");
    return;
  }
  const auto enviado = EnviaPacote(ctx.config, p, pacote, inicio, fim);
  // The failure is both logged and answered, since the package was built and only its delivery
  // failed.
  if (!enviado.ok) {
    registraGeracao("fechamento mensal: o pacote não foi enviado por e-mail: " + enviado.error);
    return sendError(res, 502, "O pacote não foi enviado por e-mail: " + enviado.error);
  }
  res.status = 200;
}

}  // namespace taxdetail

using namespace taxdetail;

// The handlers kept by http hold these services through Rotas, and the services hold references:
// the databases, sessions and configuration must outlive the server.
void registerTaxFileResources(httplib::Server& http, const std::string& prefix, TaxFileServices services) {
  const Rotas rotas(std::make_shared<TaxFileServices>(std::move(services)));
  const auto rota = [&](const std::string& recurso,
                        void (*atende)(const Rotas&, const httplib::Request&, httplib::Response&)) {
    // The handlers read the tail as matches[2], so prefix must bring exactly one capture group of
    // its own. The tail is optional: a bare resource still reaches its handler, which refuses it
    // by the segment count. rotas is captured by value because this function returns before
    // requests are served.
    http.Get(prefix + recurso + "(/.*)?", [rotas, atende](const httplib::Request& req, httplib::Response& res) {
      rotas.ctx().guarded(req, res, [&] { atende(rotas, req, res); });
    });
  };
  rota("sintegra", Sintegra);
  rota("SpedFiscal", SpedFiscal);
  rota("Spedcontribuicoes", SpedContribuicoes);
  rota("fechamentomensal", FechamentoMensal);
}

}  // namespace qvserver
