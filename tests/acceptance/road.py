"""The clerk's main road through the real program, step by step."""

import argparse
import os
import shutil
import sqlite3
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402
from program import Program  # noqa: E402



def type_school(e):
    """Types the establishment 7654321-00 into the establishment editor e."""
    e.type_into("CUE", "7654321")
    e.type_into("ANEXO", "00")
    e.type_into("Nombre Establecimiento", "ESCUELA DE COMERCIO")
    e.type_into("Domicilio", "CALLE 1")
    e.type_into("Código Postal", "3100")
    e.choose("Gestion", "Pública")
    e.choose("Turno", "Mañana")
    e.choose("Situacion:", "Propio")
    e.choose("Provincia", "CORDOBA")

class Road:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        self.scratch = args.scratch
        self.programs = os.path.join(self.scratch, "programs")
        self.install = os.path.join(self.programs, "Caldrimo")
        self.desktop = os.path.join(os.environ["HOME"], "Escritorio")
        self.program = None
        self.main = None
        self.notes = []
        self.started = []

    def note(self, text):
        if text not in self.notes:
            self.notes.append(text)
            print(f"acceptance: note: {text}", flush=True)

    # The program --------------------------------------------------------------
    def start(self, programs=None):
        env = dict(os.environ, ProgramFiles=programs or self.programs)
        self.log = open(os.path.join(self.out, "program.log"), "a")
        self.program = Program(self.args.program, env, self.log)
        self.started.append(self.program)
        self.program.start()
        return self.program

    def db(self, install=None):
        path = os.path.join(install or self.install, "validez.db")
        return sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)

    def rows(self, sql, params=(), install=None):
        con = self.db(install)
        try:
            return con.execute(sql, params).fetchall()
        finally:
            con.close()

    def wait_row(self, sql, params=(), what=None, install=None):
        return d.wait_for(lambda: self.rows(sql, params, install), what or sql)

    # Steps --------------------------------------------------------------------
    def first_start(self):
        os.makedirs(self.install)
        shutil.copy(os.path.join(self.args.fixtures, "previous-version", "with-errors.mdb"),
                    os.path.join(self.install, "Analiticos.mdb"))
        p = self.start()
        p.answer("Se ha producido un error", "Aceptar", text="Existen errores de Consistencia de Información")
        p.answer("Información", "Aceptar",
                 text="Las Planillas Excel con los errores se han copiado en el Escritorio de su PC")
        for book in ("ERRORES_ALUMNOS.xls", "ERRORES_ANALITICOS.xls", "ERRORES_ASIGNATURAS.xls"):
            if not os.path.isfile(os.path.join(self.desktop, book)):
                raise d.RoadError(f"no {book} on the desktop")
        p.answer(" Errores de Validación ", "Sí", text=" Continúa la Importación ? ")
        self.main = p.window("Caldrimo")
        self.selector = p.window("Cambio de Establecimiento Principal", self.main)
        converted = self.rows("SELECT count(*) FROM alumnos")[0][0]
        if converted == 0:
            raise d.RoadError("the previous database's transcripts were not converted")

    def choose_in_search(self, title, opener, cell):
        search = self.program.window(title, opener)
        search.click(cell, "table cell")
        search.click("Aceptar")
        search.wait_closed()

    def principal_establishment(self):
        self.selector.click("Buscar")
        self.choose_in_search("Búsqueda de Establecimientos", self.selector, "1234567")
        d.wait_for(lambda: self.selector.text("CUE") == "1234567", "the chosen establishment in the selector")
        self.selector.click("Aceptar")
        self.program.answer(" Datos Correctos ", "Sí", self.selector, text=" Confirma su Grabación ? ")
        self.selector.wait_closed()
        self.main.wait_enabled()
        self.wait_row("SELECT 1 FROM establecimientos WHERE cue = '1234567' AND principal = 1",
                      what="1234567 stored as the principal establishment")

    # The popups of the main window's buttons, entries in the order they list
    # them: Qt keeps popup menus off the accessibility bus, so an entry is
    # reached as a keyboard user does, by arrows and Enter.
    POPUPS = {
        "Establecimiento de Trabajo": ["Establecimientos", "Cambiar Establecimiento de Trabajo"],
        "Gestión": ["Analíticos", "Carreras"],
        "Listados": ["Analíticos Pendientes", "Analíticos Impresos"],
        "Configuración": ["Establecimientos para la Grilla", "Tipos de Condición", "Tipos de Documento",
                          "Tipos de Calificación"],
        "Procesos": ["Exportar a Organismo Superior", "Exportar a Planilla Excel", "Exportar para Impresión",
                     "Importación de Información", "Backup (Copia de Seguridad)", "Recuperar desde Backup"],
    }

    def type_a_program(self):
        self.menu("Gestión", "Carreras")
        e = self.program.window("Planes de Estudio", self.main)
        e.click("Agregar")
        e.type_into("Título o Certificado :", "BACHILLER")
        e.type_into("Equivalencia Ley Nº 26.206", "EQUIVALENTE")
        e.type_into("Norma ratificación Dictamen", "RES 1/2020")
        e.type_into("Validez Nacional otorgado por", "MINISTERIO")
        e.click("Primer Año", "page tab")
        g = e.grid()
        e.type_cell(g, 0, 0, "MATEMATICA")
        d.key("Down")
        e.type_cell(g, 1, 0, "LENGUA")
        e.click("Segundo Año", "page tab")
        g = e.grid()
        e.type_cell(g, 0, 0, "FISICA")
        self.save(e)
        got = self.rows("SELECT a.ano, a.descripcio FROM asignaturas a JOIN carreras c ON c.cue = a.cue "
                        "AND c.anexo = a.anexo AND c.codigo = a.carrera WHERE c.cue = '1234567' "
                        "AND c.descripci1 = 'BACHILLER' ORDER BY a.ano, a.codigo")
        if got != [(1, "MATEMATICA"), (1, "LENGUA"), (2, "FISICA")]:
            raise d.RoadError(f"the stored plan is {got}")
        self.program_code = self.rows("SELECT codigo FROM carreras WHERE cue = '1234567' AND descripci1 = 'BACHILLER'")[0][0]
        e.click("Salir")
        e.wait_closed()

    def enter_transcript(self, e, surname, names, document, grades):
        e.click("Agregar")
        e.type_into("Apellido Alumno", surname)
        e.type_into("Nombres", names)
        e.choose("Tipo y Nro. Documento", "DNI")
        e.type_into("Tipo y Nro. Documento", document)
        e.type_into("Lugar Nacimiento", "SALTA")
        e.type_into("Fecha Nacimiento", "05032000", expect="05/03/2000")
        e.type_into("Fecha de Egreso", "15122018", expect="15/12/2018")
        e.type_into("Fecha Emisión Analítico", "01022019", expect="01/02/2019")
        e.choose("Copia:", "Original")
        e.click("Carrera")
        self.choose_in_search("Búsqueda de Planes de  Estudio", e, "BACHILLER")
        e.click("Primer Año", "page tab")
        g = e.grid()
        d.wait_for(lambda: e.cell_text(g, 0, 0) == "MATEMATICA" and e.cell_text(g, 1, 0) == "LENGUA",
                   "the first year's subjects in the grid")
        e.type_cell(g, 0, 1, str(grades[0]), expect=f"{grades[0]}.00")
        e.type_cell(g, 1, 1, str(grades[1]), expect=f"{grades[1]}.00")
        e.click("Segundo Año", "page tab")
        g = e.grid()
        d.wait_for(lambda: e.cell_text(g, 0, 0) == "FISICA", "the second year's subject in the grid")
        e.type_cell(g, 0, 1, str(grades[2]), expect=f"{grades[2]}.00")
        average = f"{sum(grades) / 3:.2f}"
        d.wait_for(lambda: e.text("Promedio") == average, f"the average {average} (shows '{e.text('Promedio')}')", 5)
        self.save(e)
        got = self.rows("SELECT ano, descripcio, califica FROM analitico WHERE documento = ? AND carrera = ? "
                        "AND cue = '1234567' ORDER BY ano, asigna", (document, self.program_code))
        want = [(1, "MATEMATICA", grades[0]), (1, "LENGUA", grades[1]), (2, "FISICA", grades[2])]
        if got != want:
            raise d.RoadError(f"the stored grades are {got}, not {want}")
        self.wait_row("SELECT 1 FROM alumnos WHERE documento = ? AND apellido = ? AND cerrado = 0 "
                      "AND fechanac = '2000-03-05' AND promedio = ?", (document, surname, float(average)),
                      what=f"the transcript of {surname} stored")

    def type_a_transcript(self):
        self.menu("Gestión", "Analíticos")
        e = self.editor = self.program.window("Certificados Analíticos", self.main)
        # The second leaves closed for printing elsewhere; the first is printed here.
        self.enter_transcript(e, "Perez", "ANA", "40999111", (6, 7, 8))
        self.close_shown("40999111")
        self.enter_transcript(e, "Gomez", "LUIS", "30456789", (8, 7, 9))

    def close_shown(self, document):
        e = self.editor
        e.click("Finalizado", "check box")
        self.program.answer(" Cierre del Analítico ", "Sí", e, text=" Desea Cerrar el Analítico ? ")
        self.program.answer("Confirmación de grabación", "Aceptar", e, text="Datos Grabados Correctamente")
        box = e.control("Finalizado", "check box")
        d.wait_for(lambda: d.checked(box), "'Finalizado' ticked")
        self.wait_row("SELECT 1 FROM alumnos WHERE documento = ? AND cerrado = 1 AND fechacerr IS NOT NULL",
                      (document,), what=f"the transcript {document} stored closed")

    def close_the_transcript(self):
        self.close_shown("30456789")

    def print_the_certificate(self):
        e = self.editor
        e.click("Imprimir")
        s = self.program.window("Impresión de Certificados Analíticos", e)
        s.type_into("Papel Serie y Número", "7", index=1)
        d.key("Tab")
        kind = s.chosen(s.beside("Tipo de Analítico", "combo box"))
        if kind != "Definitivo":
            raise d.RoadError(f"the closed transcript prints as '{kind}', not 'Definitivo'")
        pdfs = []
        for page in (1, 2, 3, 4):
            s.click(f"Hoja {page}")
            v = self.program.window(f"CRviewer -  Hoja {page} de Analíticos", s)
            v.click("Imprimir")
            dialog = self.program.window("Imprimir", v)
            pdf = os.path.join(self.out, f"hoja{page}.pdf")
            dialog.type_into("Fichero de salida:", pdf)
            dialog.click("Imprimir")
            dialog.wait_closed()
            d.wait_for(lambda: os.path.isfile(pdf) and os.path.getsize(pdf) > 0, f"{pdf} written")
            pdfs.append(pdf)
            v.click("Cerrar")
            v.wait_closed()
        self.wait_row("SELECT 1 FROM impresiones WHERE documento = '30456789' AND papelserie = 2016 AND "
                      "papelnumer = 7 AND imprepag1 + imprepag2 + imprepag3 + imprepag4 = 4 AND impreso = 1 "
                      "AND anulado = 0", what="the ledger holding paper form 2016-7 with its four pages")
        self.wait_row("SELECT 1 FROM alumnos WHERE documento = '30456789' AND impreso = 1 AND fechaimpr IS NOT NULL",
                      what="the transcript stored printed")
        text = d.run("pdftotext", pdfs[0], "-")
        if "MATEMATICA" not in text:
            raise d.RoadError(f"page 1 does not list MATEMATICA: {text[:300]}")
        codes = set()
        for pdf in pdfs:
            d.run("pdftoppm", "-r", "200", "-png", pdf, pdf[:-4])
            for png in sorted(f for f in os.listdir(self.out) if f.startswith(os.path.basename(pdf)[:-4]) and
                              f.endswith(".png")):
                out = d.run("zbarimg", "--quiet", os.path.join(self.out, png), check=False)
                codes.update(line.strip() for line in out.splitlines() if line.strip())
        wanted = {"CODE-128:030456789123456700", "CODE-128:BACHILLER"}
        if not wanted <= codes:
            raise d.RoadError(f"the pages' barcodes read {sorted(codes)}, not {sorted(wanted)}")
        s.click("Salir")
        s.wait_closed()
        e.wait_enabled()
        d.wait_for(lambda: d.checked(e.beside("Impreso:", "check box")), "'Impreso' ticked in the editor")

    def list_the_printed(self):
        self.editor.click("Salir")
        self.editor.wait_closed()
        self.menu("Listados", "Analíticos Impresos")
        l = self.program.window("Listado de Analíticos Impresos", self.main)
        l.click("Sin Agrupar", "radio button")
        l.click("Alfabético", "check box")
        l.click("Imprimir")
        preview = self.program.window("Listado de Analíticos Impresos", l, role="dialog")
        preview.click("Imprimir")
        dialog = self.program.window("Imprimir", preview)
        pdf = os.path.join(self.out, "impresos.pdf")
        dialog.type_into("Fichero de salida:", pdf)
        dialog.click("Imprimir")
        dialog.wait_closed()
        d.wait_for(lambda: os.path.isfile(pdf) and os.path.getsize(pdf) > 0, f"{pdf} written")
        text = d.wait_for(lambda: d.run("pdftotext", "-layout", pdf, "-"), "the listing's text")
        if "Gomez" not in text or "30456789" not in text:
            raise d.RoadError(f"the listing of printed transcripts does not hold Gomez 30456789: {text[:400]}")
        if preview.is_open():
            d.key("Escape")
            preview.wait_closed()
        l.click("Salir")
        l.wait_closed()

    def export_both(self):
        for entry, title, folder in (
                ("Exportar a Organismo Superior", "Exportación para Organismo Superior", "Organismo Superior"),
                ("Exportar para Impresión", "Exportación para Impresión en otro Establecimiento", "Para Imprimir")):
            self.menu("Procesos", entry)
            x = self.program.window(title, self.main)
            x.click("Todos", "radio button")
            x.click("Generar")
            said = self.program.messages(x)
            where = os.path.join(self.install, "Exportacion", "123456700", folder)
            if not said[-1][1].startswith("En " + where):
                raise d.RoadError(f"the export ended with {said}")
            prefix = "AOS" if folder == "Organismo Superior" else "PIM"
            files = sorted(os.listdir(where))
            wanted = sorted(f"{prefix}_{t}.TXT" for t in ("ALUMNOS", "ANALITICOS", "ASIGNATURAS", "CARRERAS",
                                                          "CONDICION", "ESTABLECIMIENTOS", "GRILLAESTABLE",
                                                          "IMPRESIONES", "TIPOCALI", "TIPODOC"))
            if files != wanted:
                raise d.RoadError(f"{where} holds {files}")
            with open(os.path.join(where, f"{prefix}_ALUMNOS.TXT"), encoding="cp1252") as f:
                students = f.read()
            document = "30456789" if prefix == "AOS" else "40999111"
            if document not in students:
                raise d.RoadError(f"{prefix}_ALUMNOS.TXT does not hold {document}")
            x.click("Salir")
            x.wait_closed()
        self.pim_set = os.path.join(self.install, "Exportacion", "123456700", "Para Imprimir")
        self.wait_row("SELECT 1 FROM alumnos WHERE documento = '40999111' AND exportado = 1",
                      what="the transcript sent for printing elsewhere marked exported")

    def back_up(self):
        self.menu("Procesos", "Backup (Copia de Seguridad)")
        b = self.program.window("Resguardo de Información", self.main)
        b.click("Generar")
        day = os.path.join(self.install, "Resguardo", time.strftime("%Y%m%d"))
        said = self.program.messages(b, until="En ")
        if said[-1][1] != f"En {day} Se ha Realizado una copia de las Tablas del Sistema.":
            raise d.RoadError(f"the backup ended with {said}")
        files = sorted(f for f in os.listdir(day) if f.lower().endswith(".dbf"))
        if len(files) != 18 or "ALUMNOS.dbf" not in files:
            raise d.RoadError(f"the backup folder holds {files}")
        b.click("Salir")
        b.wait_closed()
        self.menu("Procesos", "Recuperar desde Backup")
        r = self.program.window("Restaura Información desde un Backup", self.main)
        # The screen opens with a hint where backups are.
        self.program.answer("Importación de Datos", "Aceptar", r)
        r.click("Ubicar Resguardo")
        f = self.program.window("Selecciona la Carpeta", r)
        f.type_into("Directorio:", day)
        time.sleep(0.5)
        if self.program.popups():  # the path completer's list over the buttons
            d.key("Escape")
            d.wait_for(lambda: not self.program.popups(), "the completer closed", 5)
        f.click("Seleccionar")
        f.wait_closed()
        grid = r.grid()
        d.wait_for(lambda: r.rows(grid) > 0, "the backup's transcripts listed")
        r.click("Restaurar")
        said = self.program.messages(r, until="Se ha restaurado")
        if not said[-1][1].startswith("Se ha restaurado la información de los archivos : ALUMNOS"):
            raise d.RoadError(f"the restore ended with {said}")
        for document in ("30456789", "40999111"):
            self.wait_row("SELECT 1 FROM alumnos WHERE documento = ? AND cerrado = 1", (document,),
                          what=f"the transcript {document} back from the backup")
        self.wait_row("SELECT 1 FROM impresiones WHERE documento = '30456789' AND papelnumer = 7 AND impreso = 1",
                      what="the ledger back from the backup")
        if self.rows("SELECT count(*) FROM establecimientos WHERE principal = 1")[0][0] != 0:
            raise d.RoadError("a principal establishment survived the restore of the 18 files")
        r.click("Salir")
        r.wait_closed()

    def leave(self):
        p = self.program
        if p.popups():
            d.key("Escape")
            d.wait_for(lambda: not p.popups(), "the reopened popup closed", 5)
            time.sleep(0.6)
        self.main.click("Salir", "check box")
        code = p.wait_ended()
        if code != 0:
            raise d.RoadError(f"the program ended with code {code}")

    def import_into_a_second_installation(self):
        programs = os.path.join(self.scratch, "second")
        install = os.path.join(programs, "Caldrimo")
        os.makedirs(programs)
        p = self.start(programs)
        p.answer("Selección de Establecimiento Principal", "Aceptar",
                 text="Debe Ingresar un Establecimiento para poder iniciar la Carga de información")
        main = p.window("Caldrimo")
        e = p.window("Datos del Establecimiento", main)
        e.click("Agregar")
        type_school(e)
        self.save(e)
        e.click("Salir")
        e.wait_closed()
        self.main = main
        self.menu("Procesos", "Importación de Información")
        i = p.window("Importación para Impresión de otro Establecimiento", main)
        i.choose("Tipo de Importación", "Para Imprimir")
        i.click("Importar")
        f = p.window("Selecciona la Carpeta", i)
        f.type_into("Directorio:", self.pim_set)
        time.sleep(0.5)
        if p.popups():
            d.key("Escape")
            d.wait_for(lambda: not p.popups(), "the completer closed", 5)
        f.click("Seleccionar")
        f.wait_closed()
        grid = i.grid()
        d.wait_for(lambda: i.rows(grid) == 1, "the set's one transcript listed")
        i.click("Generar")
        said = p.messages(i, until="Se ha importado")
        self.wait_row("SELECT 1 FROM alumnos WHERE documento = '40999111' AND cerrado = 1 AND exportado = 0",
                      what="the transcript arrived in the second installation", install=install)
        got = self.rows("SELECT count(*) FROM analitico WHERE documento = '40999111'", install=install)[0][0]
        if got != 3:
            raise d.RoadError(f"the second installation holds {got} grade lines of 40999111, not 3 ({said})")
        i.click("Salir")
        i.wait_closed()
        self.leave()

    def save(self, screen, confirm=True):
        screen.click("Guardar")
        if confirm:
            self.program.answer(" Datos Correctos ", "Sí", screen, text=" Confirma su Grabación ? ")
        self.program.answer("Confirmación de grabación", "Aceptar", screen, text="Datos Grabados Correctamente")

    def menu(self, button, entry, main=None):
        """A main-window button and an entry of its popup."""
        main = main or self.main
        main.wait_enabled()
        p = self.program
        if p.popups():
            # The main window reopens the popup of its pressed button when it
            # is active again; a user leaves it with Escape.
            d.key("Escape")
            d.wait_for(lambda: not p.popups(), "the reopened popup closed", 5)
            time.sleep(0.6)
        for attempt in range(3):
            main.click(button, "check box")
            try:
                d.wait_for(lambda: p.popups(), f"the popup of '{button}'", 3)
                break
            except d.RoadError:
                if attempt == 2:
                    raise
                self.note(f"'{button}' needed another click to show its popup")
        d.key(*(["Down"] * (self.POPUPS[button].index(entry) + 1)), "Return")
        d.wait_for(lambda: not p.popups(), f"the popup of '{button}' closed", 5)

    def type_an_establishment(self):
        self.menu("Establecimiento de Trabajo", "Establecimientos")
        e = self.program.window("Datos del Establecimiento", self.main)
        e.click("Agregar")
        type_school(e)
        e.type_into("Nº Serie Planillas", "2016")
        e.type_into("Desde", "1")
        e.type_into("Hasta", "500")
        self.save(e)
        self.wait_row("SELECT 1 FROM establecimientos WHERE cue = '7654321' AND anexo = '00' "
                      "AND descripcio = 'ESCUELA DE COMERCIO' AND copost = 3100 AND serie = 2016 AND hasta = 500",
                      what="the typed establishment stored")
        # The principal establishment's numbered paper forms: series 2016, 1 to 500.
        e.click("Buscar")
        self.choose_in_search("Búsqueda de Establecimientos", e, "1234567")
        d.wait_for(lambda: e.text("CUE") == "1234567", "1234567 in the establishment editor")
        e.click("Modificar")
        # What the previous version did not hold and a save asks for.
        e.type_into("Código Postal", "3100")
        e.choose("Gestion", "Pública")
        e.choose("Turno", "Mañana")
        e.choose("Situacion:", "Propio")
        e.type_into("Nº Serie Planillas", "2016")
        e.type_into("Desde", "1")
        e.type_into("Hasta", "500")
        self.save(e)
        self.wait_row("SELECT 1 FROM establecimientos WHERE cue = '1234567' AND serie = 2016 AND desde = 1 "
                      "AND hasta = 500", what="the paper forms of 1234567 stored")
        e.click("Salir")
        e.wait_closed()


def _trace():
    import program
    for cls in (program.Window, program.Program):
        for name in ("click", "type_into", "type_cell", "window", "answer", "wait_closed", "grid", "control"):
            f = getattr(cls, name, None)
            if f is None:
                continue
            def wrap(f=f, name=name):
                def g(*a, **k):
                    t = time.monotonic()
                    try:
                        return f(*a, **k)
                    finally:
                        print(f"    {name} {a[1:]} {time.monotonic() - t:.2f}", flush=True)
                return g
            setattr(cls, name, wrap())


def main():
    if os.environ.get("ROAD_TRACE"):
        _trace()
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--fixtures", required=True)
    ap.add_argument("--scratch", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--until", default=None, help="stop after the step of this name")
    args = ap.parse_args()
    road = Road(args)
    steps = [
        ("first start beside with-errors.mdb", road.first_start),
        ("principal establishment chosen", road.principal_establishment),
        ("an establishment typed", road.type_an_establishment),
        ("a program and its plan typed", road.type_a_program),
        ("a transcript with grades typed and saved", road.type_a_transcript),
        ("the transcript closed by 'Finalizado'", road.close_the_transcript),
        ("its Definitivo pages printed to PDF", road.print_the_certificate),
        ("the listing of printed transcripts to PDF", road.list_the_printed),
        ("both exports written", road.export_both),
        ("a backup and a restore", road.back_up),
        ("the program left by 'Salir'", road.leave),
        ("the set for printing imported into a second installation", road.import_into_a_second_installation),
    ]
    began = time.monotonic()
    for n, (name, step) in enumerate(steps, 1):
        t0 = time.monotonic()
        try:
            step()
        except Exception as e:
            shot = d.screenshot(os.path.join(args.out, f"failed-step-{n:02d}.png"))
            if road.program and road.program.running():
                try:
                    d.dump(road.program.accessible(), os.path.join(args.out, f"failed-step-{n:02d}-controls.txt"))
                except Exception:
                    pass
                road.program.kill()
            traceback.print_exc()
            print(f"acceptance: FAILED at step {n} '{name}': {e}\nacceptance: screenshot {shot}", flush=True)
            return 1
        print(f"acceptance: step {n} '{name}' ok ({time.monotonic() - t0:.1f} s)", flush=True)
        if args.until and args.until == name:
            break
    if road.program:
        road.program.kill()
    windows = [w for p in road.started for w in p.checked]
    faults = [f for p in road.started for f in p.faults]
    for fault in faults:
        print(f"acceptance: known fault: {fault}", flush=True)
    print(f"acceptance: PASSED, {len(steps)} steps, {len(windows)} windows checked, {len(faults)} known faults, "
          f"{time.monotonic() - began:.0f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
