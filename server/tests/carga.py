#!/usr/bin/env python3
"""Load on a running application server over loopback, bounded in count and time; run by hand.

  Every mode takes --tls CA (the server's certificate authority, PEM): the connections are TLS, as
  the workstations' are, each with its own handshake.

  carga.py estacoes  --port P --user U --password S --admin SENHA -n 1000 [--duracao 60] [--pausa 2]
      N workstations, each on its own kept-alive connection with its own session: all log in at once
      (login/verifica as ADMIN of company 1), then each reads (a small consulta) with a pause between
      reads. Prints the latency of the logins and of the reads: p50, p99, the worst, and how many
      waited over 1 s and over 5 s.
  carga.py ociosas   --port P --user U --password S [--por-endereco 1000] [--lentas 200]
      The median of 50 (--vezes) `servidor` requests, each on a new connection, alone, then with 2 addresses x N
      idle connections and M clients sending their bodies a byte a second.
  carga.py memoria   --port P --user U --password S --admin SENHA --pid PID [--respostas 8] [--mb 250]
      K logged-in workstations ask a search of about MB megabytes each at once; prints the server's
      peak memory (VmHWM) before and after.
  carga.py cadeia    --port P --user U --password S --admin SENHA --pid PID [--mb 100] [--ligacoes 50]
      One logged-in workstation sends a chain whose first statement answers about MB megabytes and
      whose L later statements each bind all of its rows (`um[].x`); prints the answer's status and
      the server's peak memory (VmHWM) before and after, while a second workstation's `SELECT 1`s
      run beside it (the victim's figures in the same run).
  carga.py jovens    --port P --user U --password S --admin SENHA [--redes 8] [--duracao 20]
      R networks registered before a login with the credential alone (from two addresses), each of
      whose first users sends `SELECT pg_sleep(D)`, while the fixture's ADMIN of company 1 sends
      `SELECT 1` ten times a second; prints the victim's figures and the attackers' statuses.
  carga.py listas    --port P --user U --password S [-n 20] [--leituras 60] [--duracao 20]
      N clients, each from an address of its own, loop on `acesso/auxiliares` with L reads of TNcm each,
      while another address asks the login window's company list (`acesso/empresas`) ten times a
      second; prints the company list's figures beside the code lists'.
  carga.py logins    --port P --user U --password S --admin SENHA [--enderecos 40] [-n 5600]
      N logins of unknown users from A addresses at once; 3 s in, a right login (ADMIN of company 1)
      from another address; prints its time beside the flood's statuses and times.
"""
import argparse
import asyncio
import base64
import json
import ssl
import random
import statistics
import time


def tls(args):
    """The TLS arguments of a connection: none over plain HTTP."""
    if not args.tls:
        return {}
    if not hasattr(args, "_contexto"):
        args._contexto = ssl.create_default_context(cafile=args.tls)
    return {"ssl": args._contexto, "server_hostname": "127.0.0.1"}


class Estacao:
    """One workstation: a kept-alive HTTP/1.1 connection and its session id."""

    def __init__(self, args, origem=None):
        self.args = args
        self.origem = origem
        self.sessao = ""
        self.erro = b""
        self.r = self.w = None

    async def abre(self):
        local = (self.origem, 0) if self.origem else None
        self.r, self.w = await asyncio.open_connection("127.0.0.1", self.args.port, local_addr=local, limit=1 << 26,
                                                      **tls(self.args))

    async def pede(self, metodo, recurso, corpo=None):
        if self.w is None:
            await self.abre()
        dados = json.dumps(corpo).encode() if corpo is not None else b""
        cab = [f"{metodo} /quorvane/srv1/{recurso} HTTP/1.1", "Host: x",
               "Authorization: Basic " + base64.b64encode(f"{self.args.user}:{self.args.password}".encode()).decode()]
        if self.sessao:
            cab.append("SecaoID: " + self.sessao)
        if metodo == "POST":
            cab += ["Content-Type: application/json", f"Content-Length: {len(dados)}"]
        self.w.write(("\r\n".join(cab) + "\r\n\r\n").encode() + dados)
        await self.w.drain()
        linha = await self.r.readline()
        status = int(linha.split()[1])
        tamanho = 0
        fecha = False
        while True:
            h = await self.r.readline()
            if h in (b"\r\n", b""):
                break
            nome, _, valor = h.decode().partition(":")
            nome = nome.strip().lower()
            if nome == "content-length":
                tamanho = int(valor)
            elif nome == "secaoid":
                self.sessao = valor.strip()
            elif nome == "connection" and valor.strip().lower() == "close":
                fecha = True
        resto = tamanho
        # A refusal's text is kept, so a failure says which bound it met.
        self.erro = b""
        self.corpo = b""
        while resto > 0:
            parte = await self.r.read(min(resto, 1 << 20))
            if not parte:
                break
            if status != 200 and len(self.erro) < 200:
                self.erro += parte[:200]
            if getattr(self, "guarda", False):
                self.corpo += parte
            resto -= len(parte)
        if fecha:
            self.w.close()
            self.w = None
        return status, tamanho

    async def pede_json(self, metodo, recurso, corpo=None):
        """The same, with the answer's JSON (any status)."""
        guarda, self.guarda = getattr(self, "guarda", False), True
        st, n = await self.pede(metodo, recurso, corpo)
        self.guarda = guarda
        return st, n, json.loads(self.corpo or b"{}")


def resumo(nome, tempos):
    if not tempos:
        print(f"{nome}: nenhum")
        return
    t = sorted(tempos)
    p = lambda q: t[min(len(t) - 1, int(q * len(t)))]
    print(f"{nome}: {len(t)} pedidos, p50 {p(0.5) * 1000:.0f} ms, p99 {p(0.99) * 1000:.0f} ms, "
          f"pior {t[-1] * 1000:.0f} ms, acima de 1 s: {sum(x > 1 for x in t)}, acima de 5 s: {sum(x > 5 for x in t)}")


async def estacoes(args):
    logins, leituras, falhas = [], [], []
    fim = time.monotonic() + args.duracao
    leitura = {"comandos": [{"sql": "SELECT codigo, nome_exibicao FROM public.servidor_aplicacao ORDER BY codigo"}]}

    async def uma(i):
        # Each workstation from an address of its own, as on a network.
        e = Estacao(args, f"127.0.{2 + i // 250}.{1 + i % 250}")
        t0 = time.monotonic()
        try:
            st, _ = await e.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
            logins.append(time.monotonic() - t0)
            if st != 200:
                falhas.append(("login", st, e.erro.decode(errors="replace")[:90]))
            while time.monotonic() < fim:
                await asyncio.sleep(random.uniform(0.5, 1.5) * args.pausa)
                t0 = time.monotonic()
                st, _ = await e.pede("POST", "antigoservidor/consulta", leitura)
                leituras.append(time.monotonic() - t0)
                if st != 200:
                    falhas.append(("consulta", st, e.erro.decode(errors="replace")[:90]))
        except (OSError, ValueError, IndexError, asyncio.IncompleteReadError) as x:
            falhas.append(("conexão", type(x).__name__))

    await asyncio.gather(*(uma(i) for i in range(args.n)))
    print(f"{args.n} estações, {args.duracao} s, pausa média {args.pausa} s")
    resumo("logins", logins)
    resumo("leituras", leituras)
    print(f"falhas: {len(falhas)} {sorted(set(map(str, falhas)))[:5]}")


async def mediana(args):
    tempos = []
    for _ in range(args.vezes):
        # A workstation that arrives: a connection of its own.
        e = Estacao(args)
        t0 = time.monotonic()
        st, _ = await asyncio.wait_for(e.pede("GET", "servidor"), 60)
        if e.w is not None:  # the server may have closed it with its answer
            e.w.close()
        tempos.append(time.monotonic() - t0)
        assert st == 200, st
    return statistics.median(tempos)


async def ociosas(args):
    sozinha = await mediana(args)
    corpo = json.dumps({"comandos": [{"sql": "SELECT 1"}]}).encode()
    cab = ("POST /quorvane/srv1/antigoservidor/consulta HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
           base64.b64encode(f"{args.user}:{args.password}".encode()).decode() +
           f"\r\nContent-Length: {len(corpo)}\r\n\r\n").encode()
    # (origin, sends a body slowly) of every connection the clients keep open: one the server closes
    # is opened again, as a client that holds its connections does.
    quais = [(o, False) for o in ("127.0.0.2", "127.0.0.3") for _ in range(args.por_endereco)]
    quais += [(f"127.0.1.{1 + i % 200}", True) for i in range(args.lentas)]
    abertas = [None] * len(quais)
    reabertas = 0

    async def abre(i):
        origem, lenta = quais[i]
        try:
            r, w = await asyncio.open_connection("127.0.0.1", args.port, local_addr=(origem, 0), **tls(args))
        except OSError:
            return
        if lenta:
            w.write(cab)
        abertas[i] = (r, w, 0)

    async def mantem():
        nonlocal reabertas
        while True:
            for i, a in enumerate(abertas):
                if a is None or a[0].at_eof():
                    if a is not None:
                        a[1].close()
                        reabertas += 1
                    await abre(i)
                elif quais[i][1] and a[2] < len(corpo) - 1:
                    a[1].write(corpo[a[2]:a[2] + 1])  # a byte a second, never the last
                    abertas[i] = (a[0], a[1], a[2] + 1)
            await asyncio.sleep(1)

    await asyncio.gather(*(abre(i) for i in range(len(quais))))
    tarefa = asyncio.create_task(mantem())
    await asyncio.sleep(2)
    com = await mediana(args)
    tarefa.cancel()
    print(f"mediana de `servidor` numa conexão nova, sozinha: {sozinha * 1000:.2f} ms; com 2 endereços x "
          f"{args.por_endereco} conexões ociosas e {args.lentas} corpos lentos mantidos ({reabertas} reabertas "
          f"durante a medida): {com * 1000:.2f} ms ({com / sozinha:.2f}x)")
    for a in abertas:
        if a:
            a[1].close()


def pico(pid):
    for linha in open(f"/proc/{pid}/status"):
        if linha.startswith(("VmHWM", "VmRSS")):
            yield linha.split(":")[0], int(linha.split()[1]) // 1024


async def memoria(args):
    print("antes:", dict(pico(args.pid)))
    linhas = args.mb * 1000
    sql = {"comandos": [{"sql": f"SELECT g, repeat('x', 1000) FROM generate_series(1, {linhas}) g"}]}

    async def uma(i):
        # Logged in, so that the searches run in the program's pool, as a workstation's do.
        e = Estacao(args, f"127.0.3.{1 + i}")
        await e.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
        t0 = time.monotonic()
        st, n = await e.pede("POST", "antigoservidor/consulta", sql)
        return st, n, time.monotonic() - t0

    feitas = await asyncio.gather(*(uma(i) for i in range(args.respostas)))
    for st, n, t in feitas:
        print(f"status {st}, {n / 1e6:.0f} MB em {t:.1f} s")
    print("depois (MiB):", dict(pico(args.pid)))


async def cadeia(args):
    antes = dict(pico(args.pid))
    print("antes (MiB):", antes)
    comandos = [{"nome": "um", "sql": f"SELECT repeat('y', 1000) AS x FROM generate_series(1, {args.mb * 1000})"}]
    comandos += [{"sql": "SELECT cardinality($1::text[]) AS n", "parametros": ["um[].x"]}] * args.ligacoes
    corpo = {"empresa": 1, "maquina": 1, "usuario": 1, "modulo": "carga", "comandos": comandos}
    e = Estacao(args, "127.0.4.1")
    v = Estacao(args, "127.0.4.2")
    await e.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
    await v.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
    tempos, falhas, fim = [], [], False

    async def vitima():
        while not fim:
            t0 = time.monotonic()
            st, _ = await v.pede("POST", "antigoservidor/consulta", {"comandos": [{"sql": "SELECT 1"}]})
            tempos.append(time.monotonic() - t0)
            if st != 200:
                falhas.append(st)
            await asyncio.sleep(0.1)

    tarefa = asyncio.create_task(vitima())
    t0 = time.monotonic()
    st, n = await e.pede("POST", "antigoservidor/cadeia", corpo)
    t = time.monotonic() - t0
    fim = True
    await tarefa
    print(f"cadeia de {args.mb} MB e {args.ligacoes} ligações: status {st}, {n / 1e6:.0f} MB em {t:.1f} s "
          f"{e.erro.decode(errors='replace')[:160]}")
    depois = dict(pico(args.pid))
    print("depois (MiB):", depois, f"pico {depois['VmHWM'] / max(1, antes['VmHWM']):.2f}x o de antes")
    resumo("SELECT 1 de outra estação durante a cadeia", tempos)
    print(f"falhas da outra estação: {len(falhas)} {sorted(set(falhas))}")


def cnpj(n):
    """A CNPJ with its check digits (modulo 11, weights 2 to 9 from the right)."""
    d = f"{n % 100000000:08d}0001"
    for _ in range(2):
        soma = sum(int(c) * (2 + i % 8) for i, c in enumerate(reversed(d)))
        d += str(0 if soma % 11 < 2 else 11 - soma % 11)
    return d


async def jovens(args):
    base = random.randrange(10000000, 90000000)
    atacantes, falhas = [], []
    for i in range(args.redes):
        e = Estacao(args, f"127.0.5.{1 + i % 2}")
        corpo = {"empresa": {"RAZAO": f"JOVEM {base + i}", "FANTASIA": f"JOVEM {base + i}", "CNPJ": cnpj(base + i),
                             "TENANTE": 1},
                 "rede": f"REDE JOVEM {base + i}",
                 "usuario": {"nome": "ADMIN JOVEM", "login": "ADMIN", "senha": "JOVEM1"},
                 "permissoes": [[603, 1]], "adesao": False}
        st, _, resposta = await e.pede_json("POST", "cadastro/rede", corpo)
        if st != 200:
            falhas.append(("cadastro", st, str(resposta)[:90]))
            continue
        e.sessao = ""
        st, _, r = await e.pede_json("POST", "login/verifica", {"empresa": resposta["empresa"], "login": "ADMIN",
                                                                  "senha": "JOVEM1"})
        if st == 200 and r.get("ok"):
            atacantes.append(e)
    print(f"{len(atacantes)} redes cadastradas antes do login, cada uma com o seu usuário logado; falhas: {falhas[:3]}")
    vitima = Estacao(args, "127.0.7.1")
    await vitima.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
    deles = []

    async def ataca(e):
        t0 = time.monotonic()
        st, _ = await e.pede("POST", "antigoservidor/consulta", {"comandos": [{"sql": f"SELECT pg_sleep({args.duracao})"}]})
        deles.append((st, time.monotonic() - t0))

    tarefas = [asyncio.create_task(ataca(e)) for e in atacantes]
    await asyncio.sleep(1)
    tempos, estados = [], {}
    fim = time.monotonic() + args.duracao - 2
    while time.monotonic() < fim:
        t0 = time.monotonic()
        st, _ = await vitima.pede("POST", "antigoservidor/consulta", {"comandos": [{"sql": "SELECT 1"}]})
        tempos.append(time.monotonic() - t0)
        estados[st] = estados.get(st, 0) + 1
        await asyncio.sleep(0.1)
    await asyncio.gather(*tarefas)
    resumo("vítima (empresa 1, SELECT 1)", tempos)
    print(f"vítima, status: {estados}")
    por = {}
    for st, _ in deles:
        por[st] = por.get(st, 0) + 1
    print(f"atacantes ({len(atacantes)} redes jovens, pg_sleep({args.duracao})), status: {por}")


async def listas(args):
    fim = time.monotonic() + args.duracao
    deles, delas, estados = [], [], {}
    corpo = {"leituras": [{"classe": "TNcm"}] * args.leituras}

    async def le(i):
        e = Estacao(args, f"127.0.8.{1 + i}")
        while time.monotonic() < fim:
            t0 = time.monotonic()
            st, _ = await e.pede("POST", "acesso/auxiliares", corpo)
            deles.append(time.monotonic() - t0)
            estados[st] = estados.get(st, 0) + 1

    async def empresas():
        e = Estacao(args, "127.0.9.1")
        await asyncio.sleep(1)
        while time.monotonic() < fim:
            t0 = time.monotonic()
            st, _ = await e.pede("POST", "acesso/empresas", {})
            delas.append(time.monotonic() - t0)
            estados[("empresas", st)] = estados.get(("empresas", st), 0) + 1
            await asyncio.sleep(0.1)

    await asyncio.gather(empresas(), *(le(i) for i in range(args.n)))
    resumo(f"lista de empresas (vítima), com {args.n} clientes lendo {args.leituras} x TNcm", delas)
    resumo("tabelas auxiliares (os clientes)", deles)
    print(f"status: {estados}")


async def logins(args):
    por = max(1, args.n // args.enderecos)
    tempos, estados = [], {}

    async def um(e, i):
        t0 = time.monotonic()
        try:
            st, _ = await e.pede("POST", "login/verifica", {"empresa": 1, "login": f"NINGUEM{i}", "senha": "X"})
        except (OSError, ValueError, IndexError, asyncio.IncompleteReadError):
            st = "conexão"
        tempos.append(time.monotonic() - t0)
        estados[st] = estados.get(st, 0) + 1

    async def endereco(a):
        # Each login on a connection of its own, as many clients behind the address.
        await asyncio.gather(*(um(Estacao(args, f"127.0.10.{1 + a}"), a * por + i) for i in range(por)))

    async def certo():
        await asyncio.sleep(3)
        e = Estacao(args, "127.0.11.1")
        t0 = time.monotonic()
        st, _ = await e.pede("POST", "login/verifica", {"empresa": 1, "login": "ADMIN", "senha": args.admin})
        return st, time.monotonic() - t0

    resultado, *_ = await asyncio.gather(certo(), *(endereco(a) for a in range(args.enderecos)))
    print(f"login certo de outro endereço, 3 s após o início da inundação: status {resultado[0]}, "
          f"{resultado[1] * 1000:.0f} ms")
    resumo(f"inundação: {por * args.enderecos} logins desconhecidos de {args.enderecos} endereços", tempos)
    print(f"status da inundação: {estados}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("modo", choices=["estacoes", "ociosas", "memoria", "cadeia", "jovens", "listas", "logins"])
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--admin", default="")
    p.add_argument("-n", type=int, default=1000)
    p.add_argument("--duracao", type=int, default=60)
    p.add_argument("--pausa", type=float, default=2.0)
    p.add_argument("--por-endereco", type=int, default=1000)
    p.add_argument("--lentas", type=int, default=200)
    p.add_argument("--vezes", type=int, default=50)
    p.add_argument("--pid", type=int)
    p.add_argument("--respostas", type=int, default=8)
    p.add_argument("--mb", type=int, default=250)
    p.add_argument("--ligacoes", type=int, default=50)
    p.add_argument("--redes", type=int, default=8)
    p.add_argument("--leituras", type=int, default=60)
    p.add_argument("--enderecos", type=int, default=40)
    p.add_argument("--tls", default="")
    args = p.parse_args()
    asyncio.run({"estacoes": estacoes, "ociosas": ociosas, "memoria": memoria, "cadeia": cadeia,
                 "jovens": jovens, "listas": listas, "logins": logins}[args.modo](args))


if __name__ == "__main__":
    main()
