"""The tax files' published layouts, read here knowing nothing of the program that wrote them.

- EFD (Guia Prático da EFD ICMS/IPI, leiaute 020 for 2026, and Guia Prático da EFD-Contribuições,
  leiaute 006): every line "|…|" ended by CR LF; 0000 first and 9999 last; the blocks in the guide's
  order, each opened by its X001 (IND_MOV "0" with records, "1" without) and closed by its X990
  counting the block's lines (0990 with 0000); block 9's 9900 counting each register present, itself
  included, 9990 its block's lines and 9999 the file's; the registers a road reads field by field have
  the guide's number of fields.
- Sintegra (Manual de Orientação do Convênio ICMS 57/95): every line 126 characters and CR LF, type 10
  first with the company's CNPJ and the month's first and last day, 11 next, 90 last; 90 counting each
  type other than 10, 11 and 90, and "99" every line; its last column the number of 90 lines.
- Excel 97-2003 workbooks ([MS-CFB] compound file holding the [MS-XLS] BIFF8 "Workbook" stream): the
  first sheet's cells, row by row.

A finding is an Erro whose text says, in the user's terms, what the file breaks.
"""
import datetime
import struct
from decimal import Decimal


class Erro(Exception):
    """A file that breaks its published layout."""


# The blocks of each file, in the guides' order.
BLOCOS = {"fiscal": "0BCDEGHK19", "contribuicoes": "0ACDFIMP19"}

# The number of fields (REG included) of the registers the roads read field by field, from the guides.
CAMPOS = {
    "fiscal": {
        "0000": 15, "0005": 10, "0100": 14, "0150": 13, "0190": 3, "0200": 13, "0300": 7, "0305": 4,
        "0500": 7, "0600": 4, "C100": 29, "C190": 12, "E100": 3, "E110": 15, "E111": 4, "E116": 10,
        "G110": 10, "G125": 10, "G130": 9, "G140": 9,
    },
    "contribuicoes": {
        "0000": 14, "0100": 14, "0110": 5, "0140": 9, "0150": 13, "0190": 3, "0200": 12, "C010": 3, "C100": 29,
        "C170": 37, "M200": 13, "M205": 4, "M210": 16, "M600": 13, "M605": 4, "M610": 16,
    },
}


def numero(campo):
    """An EFD amount ("1234,56", "16,5", "0") as a Decimal."""
    if campo == "":
        return Decimal(0)
    return Decimal(campo.replace(",", "."))


def valor(d):
    """An amount as an EFD field with its two decimals ("1851,84")."""
    return ("%.2f" % Decimal(d)).replace(".", ",")


def data(d):
    return d.strftime("%d%m%Y")


class Efd:
    """An EFD file read by its guide: its lines split in fields (REG first)."""

    def __init__(self, texto, tipo):
        self.tipo, self.texto = tipo, texto
        if not texto.endswith("\r\n"):
            raise Erro("o arquivo não termina com CR LF")
        self.brutas = texto[:-2].split("\r\n")
        for n, l in enumerate(self.brutas, 1):
            if len(l) < 2 or l[0] != "|" or l[-1] != "|" or "\n" in l or "\r" in l:
                raise Erro("a linha %d não tem a forma |…|: %r" % (n, l))
        self.linhas = [l[1:-1].split("|") for l in self.brutas]
        self.regs = [c[0] for c in self.linhas]
        self._estrutura()

    def _estrutura(self):
        regs, linhas = self.regs, self.brutas
        if regs[0] != "0000" or regs[-1] != "9999":
            raise Erro("o arquivo não abre com 0000 e fecha com 9999: %s ... %s" % (regs[0], regs[-1]))
        # The blocks, each in its order, opened and closed with its count.
        i = 1
        for bloco in BLOCOS[self.tipo]:
            abre = bloco + "001"
            if regs[i] != abre:
                raise Erro("esperava %s na linha %d; veio %s" % (abre, i + 1, regs[i]))
            inicio_bloco = 0 if bloco == "0" else i
            j = i
            while regs[j][0] == bloco and not regs[j].endswith("990") and regs[j] != "9990":
                j += 1
            if bloco == "9":
                fecha, total = "9990", j - i + 2  # block 9 counts 9999 too
            else:
                fecha, total = bloco + "990", j - inicio_bloco + 1
            if regs[j] != fecha:
                raise Erro("o bloco %s não fecha com %s (linha %d: %s)" % (bloco, fecha, j + 1, regs[j]))
            if linhas[j] != "|%s|%d|" % (fecha, total):
                raise Erro("%s conta %s; pelo leiaute, %d linhas" % (fecha, linhas[j], total))
            movimento = "0" if j - i > 1 else "1"
            if linhas[i] != "|%s|%s|" % (abre, movimento):
                raise Erro("%s diz %s; o bloco tem %d registros" % (abre, linhas[i], j - i - 1))
            i = j + 1
        if i != len(linhas) - 1:
            raise Erro("sobram linhas depois do bloco 9: %s" % regs[i:])
        # Block 9's counts of every register, and 9999 the file's lines.
        contagem = {}
        for reg in regs:
            contagem[reg] = contagem.get(reg, 0) + 1
        contados = {l.split("|")[2]: int(l.split("|")[3]) for l in linhas if l.startswith("|9900|")}
        if contados != contagem:
            raise Erro("9900 conta %s; o arquivo tem %s" % (contados, contagem))
        if linhas[-1] != "|9999|%d|" % len(linhas):
            raise Erro("9999 diz %s; o arquivo tem %d linhas" % (linhas[-1], len(linhas)))
        for campos in self.linhas:
            esperado = CAMPOS[self.tipo].get(campos[0])
            if esperado is not None and len(campos) != esperado:
                raise Erro("o registro %s tem %d campos; o leiaute dá %d: |%s|" % (
                    campos[0], len(campos), esperado, "|".join(campos)))

    def de(self, reg):
        """The lines of one register, in file order, each a list of fields (REG first)."""
        return [c for c in self.linhas if c[0] == reg]

    def um(self, reg):
        achados = self.de(reg)
        if len(achados) != 1:
            raise Erro("esperava um registro %s; o arquivo tem %d" % (reg, len(achados)))
        return achados[0]

    def excerto(self, regs):
        """The file's lines of those registers (codes or blocks' first letters), in file order."""
        return [l for l, c in zip(self.brutas, self.linhas) if c[0] in regs or c[0][0] in regs]


def confere_campos(reg, campos, esperado):
    """Each field named in `esperado` (position from 1, REG being 1) holds its value; amounts compared
    as numbers when the expected value is a Decimal."""
    for pos, v in esperado.items():
        lido = campos[pos - 1]
        igual = numero(lido) == v if isinstance(v, Decimal) else lido == v
        if not igual:
            raise Erro("%s campo %d: %r; pela regra, %r (|%s|)" % (reg, pos, lido, v, "|".join(campos)))


class Sintegra:
    """A Sintegra file by the manual: its lines, each 126 columns."""

    def __init__(self, texto, cnpj, inicio, fim):
        if not texto.endswith("\r\n"):
            raise Erro("o arquivo não termina com CR LF")
        self.linhas = linhas = texto[:-2].split("\r\n")
        for n, l in enumerate(linhas, 1):
            if len(l) != 126:
                raise Erro("a linha %d tem %d colunas, e não 126: %r" % (n, len(l), l))
        tipos = [l[:2] for l in linhas]
        if tipos[0] != "10" or tipos[1] != "11" or tipos[-1] != "90":
            raise Erro("os tipos não vêm 10, 11 ... 90: %s" % tipos)
        dez = linhas[0]
        if dez[2:16] != cnpj or dez[107:115] != inicio.strftime("%Y%m%d") or dez[115:123] != fim.strftime("%Y%m%d"):
            raise Erro("o registro 10 não traz o CNPJ e o período: %r" % dez)
        noventas = [l for l in linhas if l.startswith("90")]
        pares = {}
        for l in noventas:
            if l[125] != str(len(noventas)):
                raise Erro("a última coluna do 90 diz %s; são %d linhas 90" % (l[125], len(noventas)))
            for k in range(30, 120, 10):
                if l[k:k + 2].strip():
                    pares[l[k:k + 2]] = int(l[k + 2:k + 10])
        esperado = {}
        for t in tipos:
            if t not in ("10", "11", "90"):
                esperado[t] = esperado.get(t, 0) + 1
        esperado["99"] = len(linhas)
        if pares != esperado:
            raise Erro("o 90 conta %s; pelo arquivo, %s" % (pares, esperado))
        self.contagem = esperado

    def onze(self):
        """Record 11's fields by the manual: street 34, number 5, complement 22, district 15, CEP 8,
        contact 28, phone 12."""
        l = self.linhas[1]
        return {"logradouro": l[2:36].rstrip(), "numero": l[36:41], "complemento": l[41:63].rstrip(),
                "bairro": l[63:78].rstrip(), "cep": l[78:86], "contato": l[86:114].rstrip(), "telefone": l[114:126]}


# ---- a branch's EFD-Contribuições file, as the branch's own system hands it over -----------------------

def escreve_efd(registros, blocos):
    """The lines of an EFD file from its records (lists of fields, REG first) of blocks 0 to P and 1,
    with every opener and closer counted and block 9 written by the guide; each block of `blocos`
    opens with IND_MOV "0" when it holds records."""
    saida = []
    por_bloco = {b: [r for r in registros if r[0][0] == b and r[0] != "0000"] for b in blocos}
    saida.append(registros[0])
    for b in blocos:
        if b == "9":
            break
        corpo = por_bloco[b]
        saida.append([b + "001", "0" if corpo else "1"])
        saida.extend(corpo)
        saida.append([b + "990", str(len(corpo) + 2 + (1 if b == "0" else 0))])
    ordem, contagem = [], {}
    for r in saida:
        if r[0] not in contagem:
            ordem.append(r[0])
        contagem[r[0]] = contagem.get(r[0], 0) + 1
    nove = [["9001", "0"]] + [["9900", reg, str(contagem[reg])] for reg in ordem]
    nove += [["9900", "9001", "1"], ["9900", "9900", str(len(nove) - 1 + 4)], ["9900", "9990", "1"],
             ["9900", "9999", "1"]]
    nove.append(["9990", str(len(nove) + 2)])
    saida.extend(nove)
    saida.append(["9999", str(len(saida) + 1)])
    return "".join("|" + "|".join(r) + "|\r\n" for r in saida)


# ---- Excel 97-2003 ------------------------------------------------------------------------------------

def _cfb_fluxo(bytes_, nome):
    """The stream named so in a compound file ([MS-CFB]): the header's FAT through its DIFAT, the
    directory's chain, and the stream's chain in the FAT or, below the cut-off, in the mini stream."""
    if bytes_[:8] != b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1":
        raise Erro("o arquivo não é um documento composto (assinatura D0CF11E0)")
    setor = 1 << struct.unpack_from("<H", bytes_, 0x1E)[0]
    mini = 1 << struct.unpack_from("<H", bytes_, 0x20)[0]
    n_fat, dir1 = struct.unpack_from("<II", bytes_, 0x2C)
    corte, minifat1, n_minifat, difat1, n_difat = struct.unpack_from("<IIIII", bytes_, 0x38)
    difat = list(struct.unpack_from("<109I", bytes_, 0x4C))
    s = difat1
    for _ in range(n_difat):
        base = (s + 1) * setor
        entradas = struct.unpack_from("<%dI" % (setor // 4), bytes_, base)
        difat.extend(entradas[:-1])
        s = entradas[-1]
    fat = []
    for f in difat[:n_fat]:
        fat.extend(struct.unpack_from("<%dI" % (setor // 4), bytes_, (f + 1) * setor))

    def cadeia(inicio, tabela):
        vistos, s = [], inicio
        while s < 0xFFFFFFFA:
            if s in vistos or s >= len(tabela):
                raise Erro("cadeia de setores inválida no documento composto")
            vistos.append(s)
            s = tabela[s]
        return vistos

    def le(inicio):
        return b"".join(bytes_[(s + 1) * setor:(s + 2) * setor] for s in cadeia(inicio, fat))

    diretorio = le(dir1)
    entradas = []
    for k in range(0, len(diretorio), 128):
        e = diretorio[k:k + 128]
        tam = struct.unpack_from("<H", e, 64)[0]
        entradas.append((e[:max(tam - 2, 0)].decode("utf-16-le"), e[66], struct.unpack_from("<I", e, 116)[0],
                         struct.unpack_from("<Q", e, 120)[0]))
    raiz = entradas[0]
    achado = next((e for e in entradas if e[0] == nome and e[1] == 2), None)
    if achado is None:
        raise Erro("o documento composto não tem o fluxo %r" % nome)
    _, _, inicio, tamanho = achado
    if tamanho >= corte:
        return le(inicio)[:tamanho]
    minifat = []
    if n_minifat:
        bruto = le(minifat1)
        minifat = list(struct.unpack_from("<%dI" % (len(bruto) // 4), bruto))
    fluxo_mini = le(raiz[2])
    return b"".join(fluxo_mini[s * mini:(s + 1) * mini] for s in cadeia(inicio, minifat))[:tamanho]


def _biff_registros(fluxo):
    i = 0
    while i + 4 <= len(fluxo):
        tipo, tam = struct.unpack_from("<HH", fluxo, i)
        yield tipo, fluxo[i + 4:i + 4 + tam]
        i += 4 + tam


def _rk(v):
    """An RK number: a 30-bit signed integer or the high 30 bits of a double, divided by 100 when flagged."""
    if v & 2:
        n = v >> 2
        if n & (1 << 29):
            n -= 1 << 30
        x = float(n)
    else:
        x = struct.unpack("<d", struct.pack("<Q", (v & 0xFFFFFFFC) << 32))[0]
    return x / 100 if v & 1 else x


class _Leitor:
    """A BIFF8 string reader across a record and its CONTINUE records."""

    def __init__(self, partes):
        self.partes, self.p, self.i = partes, 0, 0

    def _byte(self, n):
        if self.i + n > len(self.partes[self.p]):
            self.p, self.i = self.p + 1, 0
        b = self.partes[self.p][self.i:self.i + n]
        self.i += n
        return b

    def texto(self):
        cch = struct.unpack("<H", self._byte(2))[0]
        flags = self._byte(1)[0]
        runs = struct.unpack("<H", self._byte(2))[0] if flags & 8 else 0
        ext = struct.unpack("<I", self._byte(4))[0] if flags & 4 else 0
        largo, saida = flags & 1, ""
        while len(saida) < cch:
            if self.i >= len(self.partes[self.p]):
                # A string whose characters go on in a CONTINUE record starts it with a new flags byte.
                self.p, self.i = self.p + 1, 0
                largo = self._byte(1)[0] & 1
            parte = self.partes[self.p]
            falta = cch - len(saida)
            cabe = (len(parte) - self.i) // (2 if largo else 1)
            n = min(falta, cabe)
            bruto = parte[self.i:self.i + n * (2 if largo else 1)]
            saida += bruto.decode("utf-16-le" if largo else "latin-1")
            self.i += len(bruto)
        for _ in range(runs * 4 + ext):
            self._byte(1)
        return saida


def le_xls(caminho):
    """The first sheet of an Excel 97-2003 workbook as rows of cells (text, float or None), and the
    number format of each number cell: {(row, col): format text}."""
    with open(caminho, "rb") as f:
        bytes_ = f.read()
    fluxo = _cfb_fluxo(bytes_, "Workbook")
    registros = list(_biff_registros(fluxo))
    if not registros or registros[0][0] != 0x0809 or struct.unpack_from("<H", registros[0][1], 0)[0] != 0x0600:
        raise Erro("o fluxo Workbook não abre com o BOF do BIFF8")
    sst, formatos, xfs, celulas, folhas = [], {}, [], {}, 0
    k = 0
    while k < len(registros):
        tipo, dados = registros[k]
        if tipo == 0x0809:
            folhas += 1
            if folhas > 2:  # the globals, then the first sheet only
                break
        elif tipo == 0x00FC:
            partes = [dados[8:]]
            while k + 1 < len(registros) and registros[k + 1][0] == 0x003C:
                k += 1
                partes.append(registros[k][1])
            leitor = _Leitor(partes)
            for _ in range(struct.unpack_from("<I", dados, 4)[0]):
                sst.append(leitor.texto())
        elif tipo == 0x041E:
            codigo = struct.unpack_from("<H", dados, 0)[0]
            formatos[codigo] = _Leitor([dados[2:]]).texto()
        elif tipo == 0x00E0:
            xfs.append(struct.unpack_from("<H", dados, 2)[0])
        elif folhas == 2 and tipo in (0x00FD, 0x0203, 0x027E, 0x00BD, 0x0204, 0x0201, 0x00BE):
            linha, coluna = struct.unpack_from("<HH", dados, 0)
            if tipo == 0x00FD:
                celulas[(linha, coluna)] = (sst[struct.unpack_from("<I", dados, 6)[0]], None)
            elif tipo == 0x0203:
                xf = struct.unpack_from("<H", dados, 4)[0]
                celulas[(linha, coluna)] = (struct.unpack_from("<d", dados, 6)[0], xf)
            elif tipo == 0x027E:
                xf = struct.unpack_from("<H", dados, 4)[0]
                celulas[(linha, coluna)] = (_rk(struct.unpack_from("<I", dados, 6)[0]), xf)
            elif tipo == 0x00BD:
                ultima = struct.unpack_from("<H", dados, len(dados) - 2)[0]
                for c in range(coluna, ultima + 1):
                    xf, rk = struct.unpack_from("<HI", dados, 4 + (c - coluna) * 6)
                    celulas[(linha, c)] = (_rk(rk), xf)
            elif tipo == 0x0204:
                celulas[(linha, coluna)] = (_Leitor([dados[6:]]).texto(), None)
        k += 1
    if not celulas:
        return [], {}
    linhas = max(l for l, _ in celulas) + 1
    colunas = max(c for _, c in celulas) + 1
    tabela = [[celulas.get((l, c), (None, None))[0] for c in range(colunas)] for l in range(linhas)]
    embutidos = {14: "m/d/yy", 22: "m/d/yy h:mm", 2: "0.00", 4: "#,##0.00"}
    fmt = {}
    for (l, c), (v, xf) in celulas.items():
        if xf is not None and xf < len(xfs):
            fmt[(l, c)] = formatos.get(xfs[xf], embutidos.get(xfs[xf], "General"))
    return tabela, fmt


def data_excel(serial):
    """A date of the 1900 date system (the workbook's default) from its serial number."""
    return datetime.date(1899, 12, 30) + datetime.timedelta(days=int(serial))
